#!/usr/bin/env bash
# The registered server under Wine, through COM only:
#   server_under_wine.sh ARCH PREFIX Qelvra10.dll client.exe script.vbs [32-bit Qelvra10.dll]
# regsvr32 registers it for the machine, the C++ client and the script use it, regsvr32 /u
# leaves no key of it; then regsvr32 /n /i:user registers it for the user alone
# (HKCU\Software\Classes) and /u /n /i:user removes that again. For win64, given the 32-bit
# server too: both registered side by side, each unregistered in turn while the other is used.
set -euo pipefail
arch=$1 prefix=$2 dll=$3 client=$4 script=$5 other=${6:-}
here=$(cd "$(dirname "$0")/../.." && pwd)
run() { "$here/tools/wine-run.sh" "$arch" "$prefix" "$@"; }
# The registry and the script host of the module's own architecture.
if [ "$arch" = win64 ]; then view=/reg:64; else view=/reg:32; fi
has() { run reg query "$1" "$view" >/dev/null 2>&1; }
cscript='C:\windows\system32\cscript.exe'
fail() { echo "FAILED: $*" >&2; exit 1; }
# Where both of Wine's loaders are installed, `wine` starts a system program such as
# cscript.exe with the 32-bit one, which finds the 32-bit system folder: the 64-bit script
# host needs the 64-bit loader (a Wine of one loader for both has no wine64, and its `wine`
# is the right one).
loader64=$(command -v wine64 || true)
for candidate in /usr/lib/wine/wine64 /usr/lib64/wine/wine64; do
  [ -n "$loader64" ] || [ ! -x "$candidate" ] || loader64=$candidate
done
# Wine's script host ends with 0 also when the script stops at a run-time error (an object it
# cannot create), so a script has passed only when its last line says so.
script() {  # script 32|64 SCRIPT
  local host=$cscript loader=${loader64:-wine} out rc=0
  if [ "$1" = 32 ]; then
    loader=wine
    [ "$arch" = win32 ] || host='C:\windows\syswow64\cscript.exe'
  fi
  out=$(QELVRA_WINE_LOADER=$loader run "$host" //nologo "$2" 2>&1) || rc=$?
  if [ $rc -ne 0 ] || ! grep -q '^passed' <<<"$out"; then
    echo "$out" >&2
    return $((rc ? rc : 1))
  fi
}
bits=${arch#win}

run regsvr32 /s "$dll" || fail "regsvr32"
has 'HKCR\Qelvra10.VurIdav\CLSID' || fail "no ProgID after regsvr32"
has 'HKCR\CLSID\{ED894497-B5EE-41E3-A4E4-9B6AD29415BA}\InprocServer32' || fail "no server key"
# The type library of the module's own architecture: win64 for the 64-bit one.
has "HKCR\\TypeLib\\{AB0D920A-B5D5-46CC-A1DE-9414A5695789}\\1.0\\0\\$arch" ||
  fail "the type library is not registered under $arch"
run "$client" || fail "the C++ client"
script "$bits" "$(WINEPREFIX=$(realpath -m "$prefix") winepath -w "$script")" ||
  fail "the script (check $?)"
run regsvr32 /u /s "$dll" || fail "regsvr32 /u"
! has 'HKCR\Qelvra10.VurIdav' || fail "the ProgID stays after regsvr32 /u"
! has 'HKCR\CLSID\{ED894497-B5EE-41E3-A4E4-9B6AD29415BA}' || fail "the CLSID stays"
! has 'HKCR\TypeLib\{AB0D920A-B5D5-46CC-A1DE-9414A5695789}' || fail "the type library stays"

run regsvr32 /s /n /i:user "$dll" || fail "regsvr32 /n /i:user"
has 'HKCU\Software\Classes\Qelvra10.VurIdav\CLSID' || fail "no per-user ProgID"
! has 'HKLM\Software\Classes\Qelvra10.VurIdav' || fail "per-user registration wrote the machine's"
# Wine's HKEY_CLASSES_ROOT is the machine's classes alone (Windows merges the user's over
# them), so a client cannot create the per-user classes here: the keys are what is checked.
has 'HKCU\Software\Classes\CLSID\{ED894497-B5EE-41E3-A4E4-9B6AD29415BA}\InprocServer32' ||
  fail "no per-user server key"
run regsvr32 /s /u /n /i:user "$dll" || fail "regsvr32 /u /n /i:user"
! has 'HKCU\Software\Classes\Qelvra10.VurIdav' || fail "the per-user ProgID stays"

# Both architectures side by side (64-bit Windows): unregistering one leaves the other working,
# and the last one leaves no key.
created=$(WINEPREFIX=$(realpath -m "$prefix") winepath -w "$here/tests/com/wine/created.vbs")
wow='C:\windows\syswow64'
clsid='HKCR\CLSID\{ED894497-B5EE-41E3-A4E4-9B6AD29415BA}'
typelib='HKCR\TypeLib\{AB0D920A-B5D5-46CC-A1DE-9414A5695789}'
in_view() { run reg query "$2" "$1" >/dev/null 2>&1; }
if [ "$arch" = win64 ] && [ -n "$other" ] && [ -f "$other" ]; then
  for first in 32 64; do
    run regsvr32 /s "$dll" || fail "regsvr32 of the 64-bit server"
    run "$wow\\regsvr32.exe" /s "$other" || fail "regsvr32 of the 32-bit server"
    if [ $first = 32 ]; then
      run "$wow\\regsvr32.exe" /u /s "$other" || fail "regsvr32 /u of the 32-bit server"
      script 64 "$created" || fail "the 64-bit server after the 32-bit one is gone"
      ! in_view /reg:32 "$clsid" || fail "the 32-bit class stays"
      ! in_view /reg:32 "$typelib\\1.0\\0\\win32" || fail "the 32-bit type library stays"
      run regsvr32 /u /s "$dll" || fail "regsvr32 /u of the 64-bit server"
    else
      run regsvr32 /u /s "$dll" || fail "regsvr32 /u of the 64-bit server"
      script 32 "$created" ||
        fail "the 32-bit server after the 64-bit one is gone"
      ! in_view /reg:64 "$clsid" || fail "the 64-bit class stays"
      run "$wow\\regsvr32.exe" /u /s "$other" || fail "regsvr32 /u of the 32-bit server"
    fi
    for view in /reg:32 /reg:64; do
      ! in_view $view 'HKCR\Qelvra10.VurIdav' || fail "the ProgID stays ($first first, $view)"
      ! in_view $view "$clsid" || fail "the class stays ($first first, $view)"
      ! in_view $view 'HKCR\Interface\{04654A6B-3FFB-447F-803B-BE6A3E93D28E}' ||
        fail "the interface stays ($first first, $view)"
      ! in_view $view "$typelib" || fail "the type library stays ($first first, $view)"
    done
  done
elif [ "$arch" = win64 ]; then
  echo "com_server: no 32-bit server built beside this one; side-by-side registration not checked"
fi
echo "com_server: all checks passed"
