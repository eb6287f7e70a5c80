#!/usr/bin/env bash
# Runs the Win32 example under Wine as its played user (win32_editor.exe --demo) and checks the
# picture it takes of its open File menu.
#
#   win32_editor_test.sh <source dir> <win32|win64> <Wine prefix> <win32_editor.exe> <work dir>
set -euo pipefail
source=$1 arch=$2 prefix=$3 program=$4 work=$5
mkdir -p "$work"
picture=$work/win32-editor-menu.bmp
rm -f "$picture"
if ! output=$("$source/tools/wine-run.sh" "$arch" "$prefix" "$program" --demo "$picture" 2>&1); then
  echo "$output" >&2
  echo "FAIL: win32_editor --demo did not see every choice come as Click" >&2
  exit 1
fi
echo "$output"
python3 "$source/tests/package/check_editor_picture.py" "$picture"
