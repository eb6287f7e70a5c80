#!/usr/bin/env bash
# Gives every #include of a public header folder the library's prefix: "control/vur_idav.h"
# becomes "qelvra10/control/vur_idav.h", in sources, headers, tests, tools, examples and the
# Markdown docs' code, then sorts the changed C++ files' include blocks again with clang-format
# (when it is on PATH). Running it again changes nothing.
#
#   include-prefix.sh [--check] [--moves FILE] [root] [folder ...]
#
# root defaults to the work tree of the current directory (or the directory itself). The
# folders are the top-level folders whose headers are public; by default every one of
# platform sim backends testhost resources model query hook render control typelib com that
# exists under root (a folder moved below backends/ or testhost/ is covered by its top
# folder). QELVRA10_HEADER_DIRS="a b c" gives the list too. With --check nothing is written:
# the files that still need the prefix are listed
# and the exit status is 1 when there are any.
#
# --moves FILE first follows files that moved: each line "old/path.h new/path.h" rewrites an
# include of the old path (with or without the prefix) to the new one; lines starting with #
# and lines naming no header are skipped.
set -euo pipefail

check=0
moves=""
while (($#)); do
  case "$1" in
    --check) check=1 ;;
    --moves)
      moves=$(realpath "${2:?--moves needs a file}")
      shift
      ;;
    *) break ;;
  esac
  shift
done
root=${1:-"$(git rev-parse --show-toplevel 2>/dev/null || pwd)"}
shift || true
cd "$root"

folders=("$@")
if ((${#folders[@]} == 0)) && [ -n "${QELVRA10_HEADER_DIRS:-}" ]; then
  read -r -a folders <<<"$QELVRA10_HEADER_DIRS"
fi
if ((${#folders[@]} == 0)); then
  for dir in platform sim backends testhost resources model query hook render control typelib com; do
    [ -d "$dir" ] && folders+=("$dir")
  done
fi
if ((${#folders[@]} == 0)); then
  echo "include-prefix: no header folders under $root" >&2
  exit 2
fi
for dir in "${folders[@]}"; do
  if [[ ! "$dir" =~ ^[A-Za-z0-9_.-]+$ || "$dir" == qelvra10 ]]; then
    echo "include-prefix: '$dir' is not a top-level folder name" >&2
    exit 2
  fi
done
alternatives=$(IFS='|' && echo "${folders[*]//./\\.}")
# An include line whose path starts with one of the folders, in quotes or angle brackets.
pattern="^([[:space:]]*#[[:space:]]*include[[:space:]]*[\"<])(($alternatives)/)"

# The files: what git knows (tracked, and new files not ignored), or everything outside the
# build folders when root is no work tree.
list_files() {
  local globs=('*.cpp' '*.cc' '*.cxx' '*.c' '*.h' '*.hpp' '*.hh' '*.inl' '*.ipp' '*.rc' '*.md'
    '*.in')
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # (A file in a merge conflict is listed once per stage.)
    git ls-files -z --cached --others --exclude-standard -- "${globs[@]}" | sort -zu
  else
    local names=()
    for glob in "${globs[@]}"; do names+=(-o -name "$glob"); done
    find . \( -name .git -o -name 'build*' -o -name out \) -prune -o -type f \
      \( "${names[@]:1}" \) -print0
  fi
}

if [ -n "$moves" ]; then
  ((check)) && { echo "include-prefix: --moves and --check do not go together" >&2; exit 2; }
  script=()
  while read -r old new _; do
    [[ -z "$old" || "$old" == \#* || "$old" != *.h || "$new" != *.h ]] && continue
    o=${old//./\\.}
    script+=(-e "s@^([[:space:]]*#[[:space:]]*include[[:space:]]*[\"<])(qelvra10/)?$o([\">])@\\1\\2$new\\3@")
  done <"$moves"
  if ((${#script[@]})); then
    while IFS= read -r -d '' file; do
      [ -f "$file" ] || continue
      # Only files that change are written, so a build does not redo the others.
      if ! sed -E "${script[@]}" "$file" | cmp -s - "$file"; then
        sed -E -i "${script[@]}" "$file"
      fi
    done < <(list_files)
  fi
fi

needing=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  if grep -Eq "$pattern" "$file"; then needing+=("$file"); fi
done < <(list_files)

if ((check)); then
  if ((${#needing[@]})); then
    echo "include-prefix: these files include public headers without the qelvra10/ prefix" \
      "(run tools/include-prefix.sh):" >&2
    printf '  %s\n' "${needing[@]}" >&2
    exit 1
  fi
  exit 0
fi
formatted=()
for file in "${needing[@]}"; do
  sed -E -i "s@$pattern@\\1qelvra10/\\2@" "$file"
  echo "include-prefix: $file"
  case "$file" in *.md | *.in | *.rc) ;; *) formatted+=("$file") ;; esac
done
# The longer paths can change the sorted order of an include block.
if ((${#formatted[@]})) && command -v clang-format >/dev/null; then
  clang-format -i "${formatted[@]}"
fi
