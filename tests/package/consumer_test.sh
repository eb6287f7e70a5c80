#!/usr/bin/env bash
# Installs the built library into a fresh prefix and builds the example program against it as
# a project of its own would: once through find_package(Qelvra10), once through pkg-config.
# Each build must run and write its picture. The consumer's include path is only the
# prefix's include/ folder. Last, a host project that takes the source tree in with
# add_subdirectory is configured: it must get the libraries and none of the tests,
# benchmarks, tools or examples, and must not look for GoogleTest or Google Benchmark.
#
#   consumer_test.sh <build dir> <source dir> <C++ compiler> <CMake generator>
set -euo pipefail
build=$1 source=$2 cxx=$3 generator=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for bare in control model platform backends testhost resources; do
  if [ -e "$prefix/include/$bare" ]; then
    echo "FAIL: the install put a bare $bare/ folder on the include path" >&2
    exit 1
  fi
done
test -f "$prefix/include/qelvra10/control/vur_idav.h"
# Every header the installed headers include in quotes is installed too.
# The product is under include/, the test host's portable headers under include/qelvra10-testhost/.
test -f "$prefix/include/qelvra10-testhost/testhost/host/host_form.h"
missing=$(cd "$prefix/include" && grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' . |
  sed -E 's/.*"([^"]+)"/\1/' | sort -u | while read -r header; do
  [ -f "$header" ] || [ -f "qelvra10-testhost/$header" ] || echo "$header"
done)
if [ -n "$missing" ]; then
  echo "FAIL: installed headers include headers that are not installed:" $missing >&2
  exit 1
fi

# find_package
cmake -S "$source/examples" -B "$work/cmake-consumer" -G "$generator" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake-consumer" >/dev/null
"$work/cmake-consumer/first_menus" "$work/cmake.png"
test -s "$work/cmake.png"

# pkg-config
pc=$(find "$prefix" -name qelvra10.pc -print -quit)
export PKG_CONFIG_PATH=$(dirname "$pc")
version=$(sed -n 's/.*kLibraryVersion{\([0-9]*\), \([0-9]*\), \([0-9]*\)}.*/\1.\2.\3/p' \
  "$source/qelvra10/resources/identity.h")
test -n "$version"
test "$(pkg-config --modversion qelvra10)" = "$version"
libdir=$(pkg-config --variable=libdir qelvra10)
# shellcheck disable=SC2046
"$cxx" -std=c++20 "$source/examples/first_menus.cpp" -o "$work/pc-consumer" \
  $(pkg-config --cflags --libs qelvra10) -Wl,-rpath,"$libdir"
"$work/pc-consumer" "$work/pkg-config.png"
test -s "$work/pkg-config.png"

# As a subproject
mkdir -p "$work/host"
cat >"$work/host/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Host LANGUAGES C CXX)
add_subdirectory("$source" qelvra10)
add_executable(host_app "$source/examples/first_menus.cpp")
target_link_libraries(host_app PRIVATE Qelvra10::Qelvra10)
foreach(wanted Qelvra10 Qelvra10Platform Qelvra10::Qelvra10)
  if(NOT TARGET \${wanted})
    message(FATAL_ERROR "FAIL: a host project has no target \${wanted}")
  endif()
endforeach()
foreach(unwanted test_model test_control bench_model qelvra_demo qelvra_idl first_menus)
  if(TARGET \${unwanted})
    message(FATAL_ERROR "FAIL: a host project got the target \${unwanted}")
  endif()
endforeach()
CMAKE
cmake -S "$work/host" -B "$work/host-build" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
if grep -q "^GTest_DIR\|^benchmark_DIR" "$work/host-build/CMakeCache.txt"; then
  echo "FAIL: a host project looked for GoogleTest or Google Benchmark" >&2
  exit 1
fi
echo "installed package: find_package and pkg-config consumers built and ran;" \
  "as a subproject only the libraries are configured"
