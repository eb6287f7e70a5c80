#!/usr/bin/env bash
# Builds the seeded random runs (tools/qelvra_fuzz.cpp) for one architecture and runs them
# under Wine, in the build's own prefix, inside an Xvfb when there is no DISPLAY, for a bounded
# time per target. Not part of the test suite.
#   tools/fuzz-windows.sh [mingw-i686|mingw-x64] [target|all] [seconds per target] [first seed]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-mingw-i686}
arch=win32
[ "$preset" = mingw-x64 ] && arch=win64
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target qelvra_fuzz -j "${QELVRA_JOBS:-5}"
exec tools/wine-run.sh "$arch" "build-$preset/wineprefix" "build-$preset/qelvra_fuzz.exe" \
  "${2:-all}" "${3:-30}" "${4:-1}"
