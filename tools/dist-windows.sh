#!/usr/bin/env bash
# Builds the COM server and the library for 32- and 64-bit Windows (mingw-w64) and makes the
# distribution of each: dist/Qelvra10-<version>-win32/ and -win64/, each also as a .zip.
#   tools/dist-windows.sh [preset...]   (default: mingw-i686 mingw-x64)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
presets=("$@")
((${#presets[@]})) || presets=(mingw-i686 mingw-x64)
jobs=${QELVRA_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
mkdir -p dist
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target qelvra10_dist
  for made in "build-$preset"/dist/Qelvra10-*; do
    rm -rf "dist/$(basename "$made")"
    cp -a "$made" dist/
    echo "  dist/$(basename "$made")"
  done
done
