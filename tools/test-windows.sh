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

# The output of one program in a ctest log (LastTest.log): from its "N/M Test: name" line to
# the end of its output.
program_output() {
  awk -v name="$2" '$0 ~ "^[0-9]+/[0-9]+ Test: " && $3 == name { on = 1; next }
       on && /^<end of output>$/ { exit }
       on { print }' "$1"
}
# Whether the output says Wine could not start the program: none of the program's own lines
# (GoogleTest's banner) and a start failure of Wine's. Under load Wine now and then fails to
# start one ("Application could not be started"), which says nothing about the library; a
# program that ran and failed is never tried again, so a flaky case shows as a failure.
not_started() {
  ! grep -qE '^\[==========\]|^Running main\(\) from' <<<"$1" &&
    grep -qE 'Application could not be started|^wine: (could not|failed to)|wine client error|wineserver: could not' <<<"$1"
}

status=0
for preset in "${presets[@]}"; do
  dir="build-${preset}"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # A fresh prefix for every run, made once before the programs start.
  rm -rf "$dir/wineprefix" "$dir/wineprefix.lock" "$dir"/wineprefix-dpi*
  log="$dir/Testing/Temporary/LastTest.log"
  failed="$dir/Testing/Temporary/LastTestsFailed.log"
  first="$dir/Testing/Temporary/FirstTry.log"
  rm -f "$failed"
  rc=0
  ctest --preset "$preset" -j "$jobs" --output-on-failure || rc=$?
  cp "$log" "$first"
  retried=()
  still=()
  if ((rc != 0)) && [ -s "$failed" ]; then
    while IFS=: read -r _ name; do
      if not_started "$(program_output "$first" "$name")"; then retried+=("$name"); else still+=("$name"); fi
    done <"$failed"
  fi
  if ((${#retried[@]})); then
    echo "== $preset: Wine did not start ${retried[*]}; once more"
    pattern="^($(IFS='|'; echo "${retried[*]}"))\$"
    ctest --preset "$preset" -j "$jobs" --output-on-failure -R "$pattern" || still+=("${retried[@]}")
    cat "$log" >>"$first"
  fi
  ((${#still[@]} == 0)) || status=1
  # Each skipped case with the reason it gave: GoogleTest prints "<file>:<line>: Skipped", the
  # reason, then "[  SKIPPED ] <case> (<time>)".
  echo "== $preset: skipped cases"
  awk '/: Skipped$/ { reason = ""; inSkip = 1; next }
       inSkip && /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
         printf "   %s: %s\n", $4, (reason == "" ? "(no reason given)" : reason); inSkip = 0; n++
         next
       }
       inSkip && NF { reason = reason (reason == "" ? "" : " ") $0 }
       END { if (n == 0) print "   none" }' "$first"
  # The test folders and files the Windows build leaves out, and why (cmake/windows.cmake).
  echo "== $preset: tests not built for Windows"
  scope="$dir/tests_not_on_windows.txt"
  if [ -s "$scope" ]; then sed 's/^/   /' "$scope"; else echo "   none"; fi
  # Every program tried twice, with what it printed the first time.
  echo "== $preset: programs tried twice"
  ((${#retried[@]})) || echo "   none"
  for name in "${retried[@]}"; do
    echo "   $name, its first output:"
    program_output "$first" "$name" | sed 's/^/      /'
  done
  if ((${#still[@]})); then echo "== $preset: failed: ${still[*]}"; fi
  grep -hE '^\[  PASSED  \] [0-9]+ test' "$first" |
    awk -v p="$preset" '{n += $4} END {print "== " p ": " n " cases passed"}'
done
exit "$status"

