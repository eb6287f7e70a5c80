#!/usr/bin/env bash
# Runs a Windows program of a cross build under Wine: wine-run.sh ARCH PREFIX PROGRAM [ARGS...]
# ARCH is win32 or win64; PREFIX is the Wine prefix of that build, created on first use (once,
# even when ctest starts many programs at a time) and kept for the build's later runs.
# Without a DISPLAY the program runs inside its own Xvfb; tools/test-windows.sh starts one
# Xvfb for a whole suite instead. QELVRA_WINE_LOADER names another loader than `wine` (the
# 64-bit one, for a system program of 64 bits where `wine` starts the 32-bit one).
set -euo pipefail
arch=$1 prefix=$(realpath -m "$2")
shift 2
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$(dirname "$prefix")"
if [ ! -e "$prefix/.qelvra-ready" ]; then
  (
    flock 9
    if [ ! -e "$prefix/.qelvra-ready" ]; then
      rm -rf "$prefix"
      wineboot -i >/dev/null 2>&1 || true
      # A prefix at another scale: the desktop's DPI is its LogPixels.
      if [ -n "${QELVRA_WINE_DPI:-}" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
          /d "$QELVRA_WINE_DPI" /f >/dev/null 2>&1 || true
      fi
      wineserver -w || true
      touch "$prefix/.qelvra-ready"
    fi
  ) 9>"$prefix.lock"
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "${QELVRA_WINE_LOADER:-wine}" "$@"
fi
exec "${QELVRA_WINE_LOADER:-wine}" "$@"
