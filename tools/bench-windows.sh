#!/usr/bin/env bash
# Builds the Windows benchmark (bench/win) for one architecture and runs it under Wine,
# in the build's own prefix, inside an Xvfb when there is no DISPLAY.
#   tools/bench-windows.sh [mingw-i686|mingw-x64]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-mingw-i686}
arch=win32
[ "$preset" = mingw-x64 ] && arch=win64
cmake --preset "$preset" >/dev/null
# QELVRA_JOBS bounds the build's parallel jobs (every core when unset).
cmake --build --preset "$preset" --target wine_bench -j "${QELVRA_JOBS:-$(nproc)}"
exec tools/wine-run.sh "$arch" "build-$preset/wineprefix" "build-$preset/wine_bench.exe"
