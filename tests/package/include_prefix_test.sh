#!/usr/bin/env bash
# tools/include-prefix.sh on a small tree of its own: it prefixes the includes of the given
# folders only (quoted or in angle brackets, in sources and Markdown), follows a list of moved
# headers, leaves build folders alone, finds nothing more to do the second time, and --check
# reports what is left.
#
#   include_prefix_test.sh <source dir>
set -euo pipefail
script=$1/tools/include-prefix.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$work/tree/core" "$work/tree/app" "$work/tree/build/gen"
cd "$work/tree"
cat >app/main.cpp <<'CPP'
#include "core/a.h"
  #  include <core/b.h>
#include "qelvra10/core/c.h"
#include "other/d.h"
#include "coreutils/e.h"
#include "old/f.h"
CPP
printf '```cpp\n#include "core/a.h"\n```\n' >notes.md
cp app/main.cpp build/gen/main.cpp
printf '# a comment\nold/f.h core/f.h\n' >moves.txt

if "$script" --check "$work/tree" core >/dev/null 2>&1; then fail "--check passed on bare includes"; fi
QELVRA10_HEADER_DIRS=core "$script" --moves moves.txt "$work/tree" >/dev/null
expected='#include "qelvra10/core/a.h"
  #  include <qelvra10/core/b.h>
#include "qelvra10/core/c.h"
#include "other/d.h"
#include "coreutils/e.h"
#include "qelvra10/core/f.h"'
# clang-format may sort and tidy the block; compare the lines, not their order or spacing.
normal() { sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*/#include /' | sort; }
[ "$(normal <app/main.cpp)" = "$(normal <<<"$expected")" ] || fail "rewritten: $(cat app/main.cpp)"
grep -q '#include "qelvra10/core/a.h"' notes.md || fail "the Markdown code was not rewritten"
grep -q '"core/a.h"' build/gen/main.cpp || fail "a build folder was rewritten"

before=$(cat app/main.cpp notes.md)
[ -z "$("$script" "$work/tree" core)" ] || fail "a second run changed files"
[ "$before" = "$(cat app/main.cpp notes.md)" ] || fail "a second run changed files"
"$script" --check "$work/tree" core || fail "--check failed on a prefixed tree"
echo "include-prefix: rewrites, moves, skips build folders, idempotent"
