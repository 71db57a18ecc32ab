#!/bin/sh
# Installs what is missing, builds the program into build/ and starts it.
set -eu
cd "$(dirname "$0")"
./install-deps.sh
cmake --preset linux
cmake --build --preset linux -j"$(nproc)" --target somora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display is available, so the window cannot be shown here."
    echo "Start it on a virtual display instead:  xvfb-run -a build/somora"
    exit 1
fi
exec build/somora "$@"
