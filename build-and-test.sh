#!/bin/sh
# Installs what is missing, builds everything and runs every test through ctest.
set -eu
cd "$(dirname "$0")"
./install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSOMORA_WARNINGS_AS_ERRORS=ON
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure --timeout 300
