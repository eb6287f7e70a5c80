# Builds the COM server's platform side over a stand-in library (tests/com/wine/) for 32- and
# 64-bit Windows and runs a COM client of it under Wine. Exits 77 (skipped) without Wine or a
# cross compiler.
find_program(wine wine)
if(NOT wine)
  message("no wine: skipped")
  cmake_language(EXIT 77)
endif()
include(${SOURCE_DIR}/qelvra10/com/version.cmake)
set(ran FALSE)
set(prefix ${WORK_DIR}/prefix)
foreach(triple i686-w64-mingw32 x86_64-w64-mingw32)
  find_program(cxx_${triple} ${triple}-g++-posix ${triple}-g++)
  find_program(rc_${triple} ${triple}-windres)
  if(NOT cxx_${triple} OR NOT rc_${triple})
    continue()
  endif()
  set(out ${WORK_DIR}/${triple})
  file(MAKE_DIRECTORY ${out})
  if(triple MATCHES "^x86_64")
    set(arch -m64)
    set(stdole ${STDOLE_WIN64})
  else()
    set(arch -m32)
    set(stdole ${STDOLE_WIN32})
  endif()
  set(flags -std=c++20 -Wall -Wextra -Werror -Wno-missing-field-initializers -I${SOURCE_DIR}
      -I${INCLUDE_DIR})
  file(GLOB server_sources ${SOURCE_DIR}/qelvra10/com/*_win.cpp)
  qelvra10_write_version_header(${out} ${PROJECT_VERSION})
  foreach(step
      "${WIDL};${arch};-I${IDL_INCLUDE};-L${stdole};-t;-o;${out}/Qelvra10.tlb;${SOURCE_DIR}/tests/typelib/qelvra10.idl"
      "${rc_${triple}};-DQELVRA_TLB=\\\"${out}/Qelvra10.tlb\\\";-I${out};-i;${SOURCE_DIR}/qelvra10/com/Qelvra10.rc;-o;${out}/res.o"
      "${cxx_${triple}};${flags};-shared;-o;${out}/Qelvra10.dll;${server_sources};${SOURCE_DIR}/tests/com/wine/fake_library.cpp;${out}/res.o;${SOURCE_DIR}/qelvra10/com/Qelvra10.def;-static;-lole32;-loleaut32;-luuid;-ladvapi32;-luser32;-lgdi32"
      "${cxx_${triple}};${flags};-municode;-o;${out}/client.exe;${SOURCE_DIR}/tests/com/wine/client.cpp;-static;-lole32;-loleaut32;-luuid")
    execute_process(COMMAND ${step} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${triple}: ${step}\n${text}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix} WINEDEBUG=-all
                          ${wine} ${out}/client.exe ${out}/Qelvra10.dll
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  message("${triple}: ${text}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${triple}: the client failed (${rc}):\n${text}")
  endif()
  set(ran TRUE)
endforeach()
if(NOT ran)
  message("no mingw-w64 cross compiler: skipped")
  cmake_language(EXIT 77)
endif()
