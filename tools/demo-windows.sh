#!/usr/bin/env bash
# The demo on the real platform: builds the Windows demo (32-bit, mingw-w64) and runs it under
# Wine in an X server of its own, writing the sample editor's real menus to out/win/*.png,
# beside the stand-in's pictures in out/ (tools/demo.sh).
#   tools/demo-windows.sh [output directory]   (default: out/win)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
preset=${QELVRA_DEMO_PRESET:-mingw-i686}
case $preset in
mingw-x64) arch=win64 ;;
*) arch=win32 ;;
esac
out=$(realpath -m "${1:-out/win}")
mkdir -p "$out"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target qelvra_demo_win
export WINEDEBUG=-all
# A prefix of the demo's own, so a test run's prefix is never shared with it.
prefix=$PWD/build-$preset/wineprefix-demo
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true' EXIT
(unset DISPLAY; tools/wine-run.sh "$arch" "$prefix" "build-$preset/qelvra_demo_win.exe" "$out")
