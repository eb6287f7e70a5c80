#!/usr/bin/env bash
# Makes the Windows distribution of a finished cross build into a scratch folder and checks
# the zip: its listing (the server, type library, IDL, import and static libraries, the
# bitmaps' object, the CMake package, README, licence, reference, and exactly the public
# headers under include/qelvra10/, nothing of the stand-in, the test host or the server's
# sources, no header that needs ICU), the README's registration steps, the DLL's architecture
# and exports; that every shipped header compiles on its own; that a C++ program builds against
# the unpacked zip alone, with the library's bitmaps in it; and that the shipped Win32 example,
# built from the unpacked zip with the README's link line, shows its owner-drawn menus on a
# real window under Wine and receives Click.
#
#   windows_dist_test.sh <source dir> <build dir> <win32|win64> <version> <C++ cross compiler>
#                        <strip> <the compiled bitmap resources>
set -euo pipefail
source=$1 build=$2 arch=$3 version=$4 cxx=$5 strip=$6 bitmaps=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

name=Qelvra10-$version-$arch
cmake -DSOURCE_DIR="$source" -DBUILD_DIR="$build" -DARCH="$arch" -DVERSION="$version" \
  -DOUT_DIR="$work/out" -DSTRIP="$strip" -DBITMAPS_OBJECT="$bitmaps" -P "$source/cmake/dist/windows_dist.cmake" >/dev/null
zip=$work/out/$name.zip
[ -s "$zip" ] || fail "no $name.zip"

# What the zip lists (files only), against what it must hold.
cmake -E tar tf "$zip" | grep -v '/$' | sort >"$work/listing"
{
  for f in Qelvra10.dll Qelvra10.tlb Qelvra10.idl README.txt LICENSE.txt reference.md \
    lib/Qelvra10.lib lib/libQelvra10.a lib/libQelvra10Platform.a lib/Qelvra10Bitmaps.obj \
    lib/cmake/Qelvra10/Qelvra10Config.cmake lib/cmake/Qelvra10/Qelvra10ConfigVersion.cmake \
    examples/win32_editor.cpp; do
    echo "$name/$f"
  done
  (cd "$source/qelvra10" && for dir in platform resources model query subclass forms render control typelib host; do
    for h in "$dir"/*.h; do
      case $h in platform/user_locale.h | platform/number_parse.h) continue ;; esac
      echo "$name/include/qelvra10/$h"
    done
  done)
} | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/listing" >"$work/diff"; then
  cat "$work/diff" >&2
  fail "the zip's listing differs from the expected one (- missing, + not expected)"
fi
if grep -E "/include/qelvra10/(backends|testhost|com)/" "$work/listing"; then
  fail "the zip ships headers of the stand-in, the test host or the server's sources"
fi
if grep -E "/include/.*(user_locale|number_parse)\.h$" "$work/listing"; then
  fail "the zip ships headers that need ICU, which the Windows build does not use"
fi

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
root=$work/unpacked/$name

# Every header a shipped header includes is shipped.
missing=$(cd "$root/include" && grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' . |
  sed -E 's/.*"([^"]+)"/\1/' | sort -u | while read -r header; do
  [ -f "$header" ] || echo "$header"
done)
[ -z "$missing" ] || fail "shipped headers include headers that are not shipped: $missing"

# Every shipped header compiles on its own, as the first include of a user's file.
(cd "$root/include" && find qelvra10 -name '*.h' | sort) >"$work/headers"
# shellcheck disable=SC2016
xargs -P "${QELVRA_JOBS:-4}" -I{} sh -c 'printf "#include <%s>\n" "$1" |
    "$2" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$3" -x c++ - 2>&1 ||
    echo "FAIL: $1 does not compile on its own"' _ {} "$cxx" "$root/include" \
  <"$work/headers" >"$work/alone" 2>&1 || true
if grep -q FAIL "$work/alone"; then
  cat "$work/alone" >&2
  fail "shipped headers that do not compile on their own"
fi

# The README gives the three registration commands and names this architecture.
for step in 'regsvr32 Qelvra10.dll' 'regsvr32 /n /i:user Qelvra10.dll' 'regsvr32 /u Qelvra10.dll'; do
  grep -qF "$step" "$root/README.txt" || fail "README.txt lacks '$step'"
done
grep -q "($arch)" "$root/README.txt" || fail "README.txt does not name $arch"
# The licence is the repository's (in Windows line ends), or all rights reserved without one.
if [ -f "$source/LICENSE" ]; then
  tr -d '\r' <"$root/LICENSE.txt" | cmp -s - "$source/LICENSE" ||
    fail "LICENSE.txt is not the repository's LICENSE"
  grep -q $'\r$' "$root/LICENSE.txt" || fail "LICENSE.txt lacks Windows line ends"
else
  grep -q "All rights reserved" "$root/LICENSE.txt" || fail "LICENSE.txt reserves no rights"
fi

# The DLL is of this architecture, without debug information, and exports the server's entry points.
objdump=${cxx%g++*}objdump
[ "$objdump" != "$cxx" ] && command -v "$objdump" >/dev/null || objdump=objdump
format=$("$objdump" -f "$root/Qelvra10.dll" | sed -n 's/.*file format //p')
case $arch in
win32) [ "$format" = pei-i386 ] || fail "Qelvra10.dll is $format, not pei-i386" ;;
win64) [ "$format" = pei-x86-64 ] || fail "Qelvra10.dll is $format, not pei-x86-64" ;;
esac
if "$objdump" -h "$root/Qelvra10.dll" | grep -q '\.debug_'; then
  fail "Qelvra10.dll is shipped with its debug information"
fi
exports=$("$objdump" -p "$root/Qelvra10.dll")
for f in DllGetClassObject DllCanUnloadNow DllRegisterServer DllUnregisterServer DllInstall; do
  grep -qw "$f" <<<"$exports" || fail "Qelvra10.dll does not export $f"
done

# A C++ program builds against the unpacked distribution alone, linked as the README says: the
# library's headers through the prefix, its static libraries and bitmaps, and the server
# through its import library. The bitmaps are then the program's own resources.
cat >"$work/consumer.cpp" <<'CPP'
#include <qelvra10/control/vur_idav.h>

extern "C" long __stdcall DllCanUnloadNow();

int main() {
  qelvra::VurIdav menu;
  Long major = 0, minor = 0, revision = 0;
  menu.GetVersion(major, minor, revision);
  return major == 1 && DllCanUnloadNow() >= 0 ? 0 : 1;
}
CPP
"$cxx" -std=c++20 -Wall -Wextra -Werror -I"$root/include" "$work/consumer.cpp" \
  -o "$work/consumer.exe" -static -L"$root/lib" -lQelvra10 -lQelvra10Platform \
  "$root/lib/Qelvra10Bitmaps.obj" "$root/lib/Qelvra10.lib" \
  -lcomctl32 -loleaut32 -lole32 -lgdi32 -luser32 -ladvapi32
# Bitmap 48 (0x30) among the program's resources: no resource type or language has that number.
"$objdump" -p "$work/consumer.exe" | grep -q 'Entry: ID: 0x000030,' ||
  fail "the consumer does not carry the library's bitmaps"

# The Win32 example, built from the unpacked zip as README.txt says (its link line, -static so
# the program needs no runtime DLLs of the compiler), runs under Wine as its played user.
grep -qF -- "-static -Llib -lQelvra10 -lQelvra10Platform lib/Qelvra10Bitmaps.obj" "$root/README.txt" ||
  fail "README.txt lacks the static link line"
grep -qF "examples/win32_editor.cpp" "$root/README.txt" || fail "README.txt does not name the example"
(cd "$root" && "$cxx" -std=c++20 -O2 -Wall -Wextra -Werror -Iinclude examples/win32_editor.cpp \
  -o "$work/win32_editor.exe" -static -Llib -lQelvra10 -lQelvra10Platform lib/Qelvra10Bitmaps.obj \
  -lcomctl32 -loleaut32 -lole32 -lgdi32 -luser32 -ladvapi32)
if "$objdump" -p "$work/win32_editor.exe" | grep -qiE "DLL Name: (libstdc|libgcc|libwinpthread)"; then
  fail "the example built with the README's line needs the compiler's runtime DLLs"
fi
bash "$source/tests/package/win32_editor_test.sh" "$source" "$arch" "$build/wineprefix" \
  "$work/win32_editor.exe" "$work/editor"
echo "$name.zip: $(wc -l <"$work/listing") files, every header alone, consumer and example built and run"
