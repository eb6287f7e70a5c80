#!/usr/bin/env bash
# Builds the library and renders the sample application's menus to PNG files.
set -euo pipefail
cd "$(dirname "$0")/.."
# QELVRA_JOBS bounds the build's parallel jobs (every core when unset).
jobs=${QELVRA_JOBS:-$(nproc)}
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target qelvra_demo -j "$jobs"
out="${1:-out}"
mkdir -p "$out"
./build/qelvra_demo "$out"
