#!/bin/sh
# Runs one test with its own throwaway home, XDG folders and, when asked, X display or Wayland compositor.
set -eu
platform=$1
shift
base=$(mktemp -d /tmp/somora-test.XXXXXX)
trap 'kill ${xvfb_pid:-} ${weston_pid:-} 2>/dev/null || true; rm -rf "$base"' EXIT INT TERM
mkdir -p "$base/home" "$base/data" "$base/config" "$base/cache" "$base/runtime"
chmod 700 "$base/runtime"
export HOME="$base/home"
export XDG_DATA_HOME="$base/data" XDG_CONFIG_HOME="$base/config"
export XDG_CACHE_HOME="$base/cache" XDG_RUNTIME_DIR="$base/runtime"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# await <pid> <log> <what> <condition...>: waits up to 10 s for the
# condition while the server lives; a server that dies or never gets there
# fails the test at once, with what it wrote.
await() {
    pid=$1 log=$2 what=$3
    shift 3
    i=0
    until "$@"; do
        if [ $i -ge 200 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "testenv.sh: $what did not start:" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.05
        i=$((i + 1))
    done
}

if [ "$platform" = xvfb ]; then
    # The server picks a free display itself and writes its number once it
    # listens, so two tests starting together never take the same one.
    : >"$base/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$base/display" >"$base/xvfb.log" 2>&1 &
    xvfb_pid=$!
    await "$xvfb_pid" "$base/xvfb.log" Xvfb test -s "$base/display"
    display=$(tr -dc 0-9 <"$base/display")
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
elif [ "$platform" = wayland ]; then
    # A compositor of its own, with no screen, drawing the toolkit's own
    # title bars as a desktop without server-side decorations does.
    weston --backend=headless-backend.so --socket=somora-wayland --idle-time=0 \
        --width=1280 --height=1024 >"$base/weston.log" 2>&1 &
    weston_pid=$!
    await "$weston_pid" "$base/weston.log" weston test -e "$XDG_RUNTIME_DIR/somora-wayland"
    export WAYLAND_DISPLAY=somora-wayland QT_QPA_PLATFORM=wayland
    unset DISPLAY
else
    export QT_QPA_PLATFORM=offscreen
fi
"$@"
