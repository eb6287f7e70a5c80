#!/usr/bin/env bash
# Builds and runs the whole test suite, plainly and under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
# QELVRA_JOBS bounds the parallel jobs of the builds and test runs here (when unset, every core
# for the builds and the presets' own count for the tests), and, read from the environment,
# those of the package tests and of tools/test-windows.sh.
jobs=${QELVRA_JOBS:-$(nproc)}
tools/setup.sh
# The sources are kept in the repository's clang-format style.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
fi
# No include crosses the layers the wrong way (ARCHITECTURE.md).
python3 tools/check_includes.py
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default ${QELVRA_JOBS:+-j "$QELVRA_JOBS"}
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan ${QELVRA_JOBS:+-j "$QELVRA_JOBS"}
# The same tests on the real platform: both Windows builds under Wine.
tools/test-windows.sh
