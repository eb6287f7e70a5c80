#!/usr/bin/env bash
# Installs the built library into a fresh prefix and builds the example program against it as
# a project of its own would: once through find_package(Qelvra10), once through pkg-config.
# Each build must run and write its picture. The consumer's include path is only the
# prefix's include/ folder.
#
#   consumer_test.sh <build dir> <source dir> <C++ compiler> <CMake generator>
set -euo pipefail
build=$1 source=$2 cxx=$3 generator=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for bare in control model platform sim; do
  if [ -e "$prefix/include/$bare" ]; then
    echo "FAIL: the install put a bare $bare/ folder on the include path" >&2
    exit 1
  fi
done
test -f "$prefix/include/qelvra10/control/vur_idav.h"

# find_package
cmake -S "$source/examples" -B "$work/cmake-consumer" -G "$generator" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake-consumer" >/dev/null
"$work/cmake-consumer/first_menus" "$work/cmake.png"
test -s "$work/cmake.png"

# pkg-config
pc=$(find "$prefix" -name qelvra10.pc -print -quit)
export PKG_CONFIG_PATH=$(dirname "$pc")
version=$(sed -n 's/^project(Qelvra10 VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
test "$(pkg-config --modversion qelvra10)" = "$version"
libdir=$(pkg-config --variable=libdir qelvra10)
# shellcheck disable=SC2046
"$cxx" -std=c++20 "$source/examples/first_menus.cpp" -o "$work/pc-consumer" \
  $(pkg-config --cflags --libs qelvra10) -Wl,-rpath,"$libdir"
"$work/pc-consumer" "$work/pkg-config.png"
test -s "$work/pkg-config.png"
echo "installed package: find_package and pkg-config consumers built and ran"
