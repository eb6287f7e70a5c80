#!/usr/bin/env bash
# The demo on the real platform: builds the demo (tools/qelvra_demo.cpp, the program
# tools/demo.sh runs on the stand-in) for Windows (32-bit, mingw-w64) and runs it under Wine in
# an X server of its own, writing the sample editor's real menus to out/win/*.png, beside the
# stand-in's pictures in out/.
#   tools/demo-windows.sh [output directory [preset]]   (default: out/win mingw-i686; the preset
#   can also be given as QELVRA_DEMO_PRESET)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
preset=${2:-${QELVRA_DEMO_PRESET:-mingw-i686}}
case $preset in
mingw-x64) arch=win64 ;;
*) arch=win32 ;;
esac
out=$(realpath -m "${1:-out/win}")
mkdir -p "$out"
cmake --preset "$preset" >/dev/null
# QELVRA_JOBS bounds the build's parallel jobs (every core when unset).
cmake --build --preset "$preset" --target qelvra_demo -j "${QELVRA_JOBS:-$(nproc)}"
export WINEDEBUG=-all
# A prefix of the demo's own, so a test run's prefix is never shared with it.
prefix=$PWD/build-$preset/wineprefix-demo
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true' EXIT
run() { (unset DISPLAY; tools/wine-run.sh "$arch" "$prefix" "$@"); }
# The desktop as a user has it: windows with the frame and caption the platform draws (there is
# no window manager in the X server), the platform's own fonts (Marlett draws the window menu's
# glyphs), and a font linked behind the menu font for scripts it lacks (the CJK file name).
if [ ! -e "$prefix/.qelvra-demo-ready" ]; then
  run reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null
  run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
  run reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null
  for font in /usr/share/wine/fonts/*.ttf; do
    cp -n "$font" "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
  done
  cp -n /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$prefix/drive_c/windows/Fonts/" || true
  WINEPREFIX="$prefix" wineserver -w
  touch "$prefix/.qelvra-demo-ready"
fi
run "build-$preset/qelvra_demo.exe" "$out"
