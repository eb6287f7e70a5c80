#!/usr/bin/env bash
# Makes the Windows distribution: for each architecture a folder and a zip of it in dist/,
#   Qelvra10-<version>-win32/ and Qelvra10-<version>-win64/ (+ .zip), each holding
#     Qelvra10.dll        the in-process COM server (the control and GSubclass)
#     Qelvra10.tlb        its type library (also inside the DLL as TYPELIB 1)
#     Qelvra10.idl        the IDL the type library is compiled from
#     lib/                libQelvra10.dll.a (import library), libQelvra10.a and
#                         libQelvra10Platform.a (the C++ library itself)
#     include/qelvra10/   the headers for C++ programs
#     README.txt          registration and use
#     LICENSE             the licence, when the repository has one
# built with the mingw-w64 cross compilers (Release).
#
#   tools/dist-windows.sh [output directory]     (default: dist)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-dist}")
version=$(sed -nE 's/.*kLibraryVersion\{([0-9]+), ([0-9]+), ([0-9]+)\}.*/\1.\2.\3/p' \
  resources/identity.h)
[ -n "$version" ] || { echo "dist-windows: no version in resources/identity.h" >&2; exit 1; }
jobs=${QELVRA_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
mkdir -p "$out"

for arch in win32 win64; do
  case $arch in
    win32) toolchain=mingw-i686 ;;
    win64) toolchain=mingw-x86_64 ;;
  esac
  build="$root/build-dist-$arch"
  name="Qelvra10-$version-$arch"
  folder="$out/$name"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain.cmake" >/dev/null
  cmake --build "$build" -j "$jobs" --target Qelvra10Server Qelvra10 Qelvra10Platform
  rm -rf "$folder" "$folder.zip"
  cmake --install "$build" --prefix "$folder" >/dev/null
  for file in Qelvra10.dll Qelvra10.tlb Qelvra10.idl lib/libQelvra10.a \
    include/qelvra10/control/vur_idav.h; do
    [ -f "$folder/$file" ] || { echo "dist-windows: $name lacks $file" >&2; exit 1; }
  done
  sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/g" tools/dist-readme.txt \
    | sed 's/$/\r/' >"$folder/README.txt"
  for licence in LICENSE LICENSE.txt LICENSE.md COPYING; do
    if [ -f "$licence" ]; then
      sed 's/$/\r/' "$licence" >"$folder/LICENSE"
      break
    fi
  done
  [ -f "$folder/LICENSE" ] || echo "dist-windows: warning: the repository has no licence file" >&2
  (cd "$out" && zip -qr "$name.zip" "$name")
  echo "dist-windows: $out/$name.zip"
done
