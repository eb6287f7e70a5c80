#!/usr/bin/env bash
# Installs the built library into a fresh prefix, checks that every installed header compiles
# on its own and that none is Windows code, and builds the example program (the host kit's
# menus on a window, clicked by a scripted user) against it as a project of its own would:
# once through find_package(Qelvra10), once through pkg-config. Each build must run, receive
# its Click and write its picture. The consumer's include path is only the prefix's include/
# folder. Last, a host project that takes the source tree in with add_subdirectory gets the
# libraries (static, as the host did not ask for shared ones) and none of the tests,
# benchmarks, tools, examples, Wine-only settings or the COM server's seam, must not look for
# GoogleTest or Google Benchmark, and its installed program runs; asked for shared
# libraries, it installs them with its program.
#
#   consumer_test.sh <build dir> <source dir> <C++ compiler> <CMake generator>
set -euo pipefail
build=$1 source=$2 cxx=$3 generator=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

jobs=${QELVRA_JOBS:-4}
cmake --install "$build" --prefix "$prefix" >/dev/null
for bare in control model platform backends testhost resources; do
  if [ -e "$prefix/include/$bare" ]; then
    echo "FAIL: the install put a bare $bare/ folder on the include path" >&2
    exit 1
  fi
done
# Nothing of Windows (the COM server's sources, the Windows backend and test host) and no
# empty folder.
windows=$(cd "$prefix/include" && find . \( -path '*/com' -o -path '*/backends*' -o -path '*/win' \
  -o -name '*_win.h' \) -print)
if [ -n "$windows" ]; then
  echo "FAIL: the install ships Windows code:" $windows >&2
  exit 1
fi
empty=$(find "$prefix/include" -type d -empty)
if [ -n "$empty" ]; then
  echo "FAIL: the install ships empty folders:" $empty >&2
  exit 1
fi
test -f "$prefix/include/qelvra10/control/vur_idav.h"
# Every header the installed headers include in quotes is installed too.
# The product is under include/, the test host's portable headers under include/qelvra10-testhost/.
test -f "$prefix/include/qelvra10-testhost/testhost/app/host_form.h"
missing=$(cd "$prefix/include" && grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' . |
  sed -E 's/.*"([^"]+)"/\1/' | sort -u | while read -r header; do
  [ -f "$header" ] || [ -f "qelvra10-testhost/$header" ] || echo "$header"
done)
if [ -n "$missing" ]; then
  echo "FAIL: installed headers include headers that are not installed:" $missing >&2
  exit 1
fi

# Every installed header compiles on its own, as the first include of a user's file, with the
# include path a consumer gets and a host's warning flags. The test host's design records
# (sim::FormDesign, sim::MenuDesign) are written for designated initializers that leave
# members out, which GCC 12 flags under -Wextra; the product's headers are held to the flags
# as they are.
pc=$(find "$prefix" -name qelvra10.pc -print -quit)
export PKG_CONFIG_PATH=$(dirname "$pc")
cflags=$(pkg-config --cflags qelvra10)
(cd "$prefix/include" && find qelvra10 -name '*.h'; cd qelvra10-testhost && find testhost -name '*.h') |
  sort >"$work/headers"
# shellcheck disable=SC2016
xargs -P "$jobs" -I{} sh -c 'case $1 in testhost/*) relax=-Wno-missing-field-initializers ;; *) relax= ;; esac
  printf "#include <%s>\n" "$1" |
  "$2" -std=c++20 -Wall -Wextra -Werror $relax -fsyntax-only $3 -x c++ - 2>&1 ||
  echo "FAIL: $1 does not compile on its own"' _ {} "$cxx" "$cflags" <"$work/headers" \
  >"$work/alone" 2>&1 || true
if grep -q FAIL "$work/alone"; then
  cat "$work/alone" >&2
  exit 1
fi

# find_package
cmake -S "$source/examples" -B "$work/cmake-consumer" -G "$generator" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake-consumer" -j "$jobs" >/dev/null
"$work/cmake-consumer/first_menus" "$work/cmake.png"
test -s "$work/cmake.png"

# pkg-config, as the README gives it: PKG_CONFIG_PATH for a prefix outside the system's, and
# the rpath so that the program finds the libraries there.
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
include(GNUInstallDirs)
add_subdirectory("$source" qelvra10)
add_executable(host_app "$source/examples/first_menus.cpp")
target_link_libraries(host_app PRIVATE Qelvra10::Qelvra10)
set_target_properties(host_app PROPERTIES INSTALL_RPATH "\\\$ORIGIN/../\${CMAKE_INSTALL_LIBDIR}")
install(TARGETS host_app)
foreach(wanted Qelvra10 Qelvra10Platform Qelvra10::Qelvra10)
  if(NOT TARGET \${wanted})
    message(FATAL_ERROR "FAIL: a host project has no target \${wanted}")
  endif()
endforeach()
foreach(unwanted test_model test_control bench_model qelvra_demo qelvra_idl first_menus
    Qelvra10Bridge)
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
if grep -E "^QELVRA_(WIDL_PROGRAM|IDL_INCLUDE_DIR|STDOLE_)" "$work/host-build/CMakeCache.txt"; then
  echo "FAIL: a host project's cache holds the Wine-only entries above" >&2
  exit 1
fi
# Static by default: the installed program needs nothing of ours beside it.
cmake --build "$work/host-build" -j "$jobs" --target host_app >/dev/null
cmake --install "$work/host-build" --prefix "$work/host-prefix" >/dev/null
if ls "$work/host-prefix"/lib*/libQelvra10* >/dev/null 2>&1; then
  echo "FAIL: a host with static libraries got ours installed" >&2
  exit 1
fi
(cd "$work" && "$work/host-prefix/bin/host_app" "$work/host.png" >/dev/null)
# Asked for shared libraries, the host installs ours with its program.
cmake -S "$work/host" -B "$work/host-shared" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
  -DBUILD_SHARED_LIBS=ON >/dev/null
grep -q "libQelvra10.so" "$work/host-shared/qelvra10/cmake_install.cmake" || {
  echo "FAIL: a host with shared libraries does not install ours" >&2
  exit 1
}
echo "installed package: every header alone, find_package and pkg-config consumers built and" \
  "ran; as a subproject only the libraries, static, and the installed host program ran"
