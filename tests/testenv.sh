#!/bin/sh
# Runs one test with its own throwaway home, XDG folders and, when asked, X display.
set -eu
platform=$1
shift
base=$(mktemp -d /tmp/somora-test.XXXXXX)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$base"' EXIT INT TERM
mkdir -p "$base/home" "$base/data" "$base/config" "$base/cache" "$base/runtime"
chmod 700 "$base/runtime"
export HOME="$base/home"
export XDG_DATA_HOME="$base/data" XDG_CONFIG_HOME="$base/config"
export XDG_CACHE_HOME="$base/cache" XDG_RUNTIME_DIR="$base/runtime"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
if [ "$platform" = xvfb ]; then
    display=$(( ( $$ % 400 ) + 100 ))
    while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
    i=0
    until [ -e "/tmp/.X11-unix/X${display}" ] || [ $i -ge 100 ]; do sleep 0.05; i=$((i + 1)); done
else
    export QT_QPA_PLATFORM=offscreen
fi
"$@"
