# The IDL the distribution ships (tests/typelib/qelvra10.idl, kept equal to the library's export
# by the typelib tests on every platform) is what Windows users compile: the platform's IDL
# compiler must take it for both architectures without a word, and every identity it declares
# must reach the binary type library (an anonymous enumeration, for one, would leave its GUID on
# a generated alias). The compiler is a build-machine program, so the Windows configuration runs
# this on the build machine; the Linux test program runs the same checks in widl_test.cpp.
#   cmake -DWIDL=... -DIDL_INCLUDE=... -DSTDOLE_WIN32=... -DSTDOLE_WIN64=... -DIDL=...
#         -DWORK_DIR=... -P widl_check.cmake
# A missing compiler or stdole2.tlb is reported as "widl check skipped" (the test's skip mark).
foreach(var WIDL IDL_INCLUDE IDL WORK_DIR)
  if(NOT ${var})
    message("widl check skipped: ${var} not found (wine64-tools, wine)")
    return()
  endif()
endforeach()

file(READ ${IDL} idl_text)
string(REGEX MATCHALL "uuid\\([0-9A-Fa-f-]+\\)" uuids "${idl_text}")
list(LENGTH uuids uuid_count)
if(uuid_count EQUAL 0)
  message(FATAL_ERROR "${IDL} declares no identity")
endif()

# "AB0D920A-B5D5-46CC-A1DE-9414A5695789" as the 16 bytes a type library stores, in hex: Data1,
# Data2 and Data3 little-endian, Data4 as written.
function(guid_bytes guid out)
  string(TOLOWER "${guid}" g)
  string(REPLACE "-" "" g "${g}")
  set(bytes "")
  foreach(at 6 4 2 0 10 8 14 12)
    string(SUBSTRING "${g}" ${at} 2 b)
    string(APPEND bytes "${b}")
  endforeach()
  string(SUBSTRING "${g}" 16 16 rest)
  set(${out} "${bytes}${rest}" PARENT_SCOPE)
endfunction()

set(failures "")
set(checked 0)
foreach(flavour "-m32;${STDOLE_WIN32}" "-m64;${STDOLE_WIN64}")
  list(GET flavour 0 arch)
  list(LENGTH flavour n)
  set(stdole "")
  if(n GREATER 1)
    list(GET flavour 1 stdole)
  endif()
  if(NOT stdole)
    message("widl check skipped for ${arch}: no stdole2.tlb of that architecture")
    continue()
  endif()
  set(dir ${WORK_DIR}/widl${arch})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${WIDL} ${arch} -I${IDL_INCLUDE} -L${stdole} -t -o ${dir}/Qelvra10.tlb
                          ${IDL}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    list(APPEND failures "${arch}: widl failed (${status}): ${said}")
    continue()
  endif()
  if(NOT said STREQUAL "")
    list(APPEND failures "${arch}: widl warned: ${said}")
  endif()
  file(READ ${dir}/Qelvra10.tlb tlb HEX)
  string(SUBSTRING "${tlb}" 0 8 magic)
  if(NOT magic STREQUAL "4d534654")  # "MSFT"
    list(APPEND failures "${arch}: not a type library")
    continue()
  endif()
  foreach(u ${uuids})
    string(REGEX REPLACE "uuid\\(([^)]+)\\)" "\\1" guid "${u}")
    guid_bytes(${guid} needle)
    string(FIND "${tlb}" "${needle}" at)
    if(at EQUAL -1)
      list(APPEND failures "${arch}: identity ${guid} is not in the type library")
    endif()
  endforeach()
  # Names the compiler makes up for anonymous types never reach the published library.
  string(FIND "${tlb}" "5f5f5749444c5f" at)  # "__WIDL_"
  if(NOT at EQUAL -1)
    list(APPEND failures "${arch}: a name made up by widl (__WIDL_...) is in the type library")
  endif()
  file(REMOVE_RECURSE ${dir})
  math(EXPR checked "${checked} + 1")
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
if(checked EQUAL 0)
  message("widl check skipped: no architecture could be checked")
  return()
endif()
message("widl took ${IDL} for ${checked} architecture(s) with all ${uuid_count} identities")
