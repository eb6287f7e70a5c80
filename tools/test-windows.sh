#!/usr/bin/env bash
# Builds the library for 32- and 64-bit Windows with mingw-w64 and runs the test programs under
# Wine, each architecture in a fresh prefix, with one Xvfb for both when there is no DISPLAY.
#   tools/test-windows.sh [preset...]   (default: mingw-i686 mingw-x64)
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
((${#presets[@]})) || presets=(mingw-i686 mingw-x64)
jobs=${QELVRA_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
export WINEDEBUG=-all

xvfb_pid=""
cleanup() {
  for preset in "${presets[@]}"; do
    prefix="$PWD/build-${preset}/wineprefix"
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    for scaled in "$PWD/build-${preset}"/wineprefix-dpi*; do
      [ -d "$scaled" ] && WINEPREFIX="$scaled" wineserver -k 2>/dev/null || true
    done
  done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n"
      break
    fi
    xvfb_pid=""
  done
  [ -n "${DISPLAY:-}" ] || { echo "test-windows: no X server could be started" >&2; exit 1; }
fi

for preset in "${presets[@]}"; do
  dir="build-${preset}"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # A fresh prefix for every run, made once before the programs start.
  rm -rf "$dir/wineprefix" "$dir/wineprefix.lock" "$dir"/wineprefix-dpi*
  # A second try only for a program that failed: under load Wine now and then fails to start
  # one ("Application could not be started"), which says nothing about the library.
  ctest --preset "$preset" -j "$jobs" --repeat until-pass:2 --output-on-failure
  # Each skipped case with the reason it gave: GoogleTest prints "<file>:<line>: Skipped", the
  # reason, then "[  SKIPPED ] <case> (<time>)".
  echo "== $preset: skipped cases"
  awk '/: Skipped$/ { reason = ""; inSkip = 1; next }
       inSkip && /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
         printf "   %s: %s\n", $4, (reason == "" ? "(no reason given)" : reason); inSkip = 0; n++
         next
       }
       inSkip && NF { reason = reason (reason == "" ? "" : " ") $0 }
       END { if (n == 0) print "   none" }' "$dir/Testing/Temporary/LastTest.log"
  # The test folders and files the Windows build leaves out, and why (cmake/windows.cmake).
  echo "== $preset: tests not built for Windows"
  scope="$dir/tests_not_on_windows.txt"
  if [ -s "$scope" ]; then sed 's/^/   /' "$scope"; else echo "   none"; fi
  grep -hE '^\[  PASSED  \] [0-9]+ test' "$dir/Testing/Temporary/LastTest.log" |
    awk -v p="$preset" '{n += $4} END {print "== " p ": " n " cases passed"}'
done
