#!/usr/bin/env bash
# Builds the Windows demo and runs it under Wine (inside an Xvfb when there is no DISPLAY): PNG
# pictures of the sample editor's real menus in out/win/ (or the folder given).
#   tools/demo-windows.sh [out-folder] [mingw-i686|mingw-x64]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-out/win}")
preset=${2:-mingw-i686}
arch=win32
[ "$preset" = mingw-x64 ] && arch=win64
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target wine_demo
mkdir -p "$out"
exec tools/wine-run.sh "$arch" "build-$preset/wineprefix" "build-$preset/wine_demo.exe" "Z:${out//\//\\}"
