# Makes the Windows distribution of one architecture from a finished cross build:
#   cmake -DSOURCE_DIR=<tree> -DBUILD_DIR=<build> -DARCH=win32|win64 -DVERSION=1.0.49
#         -DOUT_DIR=<dir> -DBITMAPS_OBJECT=<the compiled bitmap resources>
#         [-DSTRIP=<target's strip>] -P cmake/dist/windows_dist.cmake
# writes <dir>/Qelvra10-<version>-<arch>/ and <dir>/Qelvra10-<version>-<arch>.zip:
#   Qelvra10.dll, Qelvra10.tlb, Qelvra10.idl   the COM server, its type library and IDL
#   lib/Qelvra10.lib                           the server's import library
#   lib/libQelvra10.a, lib/libQelvra10Platform.a   the library for C++ programs (mingw-w64)
#   lib/Qelvra10Bitmaps.obj                    the module's bitmaps, linked with the library
#   lib/cmake/Qelvra10/                        the package for find_package(Qelvra10)
#   include/qelvra10/<folder>/*.h             the library's public headers
#   examples/win32_editor.cpp                  a plain Win32 program on the host kit
#   README.txt, LICENSE.txt, reference.md
foreach(var SOURCE_DIR BUILD_DIR ARCH VERSION OUT_DIR BITMAPS_OBJECT)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "windows_dist.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT ARCH MATCHES "^win(32|64)$")
  message(FATAL_ERROR "windows_dist.cmake: ARCH is win32 or win64, not ${ARCH}")
endif()

# The folders whose headers a C++ user includes. The stand-in (backends/), the test host
# (testhost/) and the COM server's own sources (qelvra10/com/) are not part of the product's
# interface, and the stand-in's ICU-based text services (which need ICU's headers) are not
# built for Windows. The list is cmake/dist/public_headers.cmake's, which the install shares.
include(${CMAKE_CURRENT_LIST_DIR}/public_headers.cmake)

set(name Qelvra10-${VERSION}-${ARCH})
set(root ${OUT_DIR}/${name})
file(REMOVE_RECURSE ${root} ${OUT_DIR}/${name}.zip)
file(MAKE_DIRECTORY ${root}/lib/cmake/Qelvra10 ${root}/include/qelvra10)

macro(ship from to)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "windows_dist.cmake: ${from} is missing; build the preset first")
  endif()
  file(COPY_FILE ${from} ${to} ONLY_IF_DIFFERENT)
endmacro()

ship(${BUILD_DIR}/com/Qelvra10.dll ${root}/Qelvra10.dll)
ship(${BUILD_DIR}/com/Qelvra10.tlb ${root}/Qelvra10.tlb)
ship(${SOURCE_DIR}/tests/typelib/qelvra10.idl ${root}/Qelvra10.idl)
ship(${BUILD_DIR}/com/Qelvra10.lib ${root}/lib/Qelvra10.lib)
ship(${BUILD_DIR}/libQelvra10.a ${root}/lib/libQelvra10.a)
ship(${BUILD_DIR}/libQelvra10Platform.a ${root}/lib/libQelvra10Platform.a)
ship(${BITMAPS_OBJECT} ${root}/lib/Qelvra10Bitmaps.obj)
ship(${SOURCE_DIR}/cmake/dist/Qelvra10Config.cmake ${root}/lib/cmake/Qelvra10/Qelvra10Config.cmake)
ship(${BUILD_DIR}/Qelvra10ConfigVersion.cmake
  ${root}/lib/cmake/Qelvra10/Qelvra10ConfigVersion.cmake)
ship(${SOURCE_DIR}/docs/reference.md ${root}/reference.md)

# The build keeps its debug information; what is shipped does not.
if(STRIP)
  foreach(binary Qelvra10.dll lib/libQelvra10.a lib/libQelvra10Platform.a)
    execute_process(COMMAND ${STRIP} --strip-debug ${root}/${binary} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "windows_dist.cmake: cannot strip ${binary}")
    endif()
  endforeach()
endif()

qelvra10_windows_public_headers(${SOURCE_DIR} headers)
foreach(header IN LISTS headers)
  get_filename_component(dir ${header} DIRECTORY)
  file(MAKE_DIRECTORY ${root}/include/qelvra10/${dir})
  ship(${SOURCE_DIR}/qelvra10/${header} ${root}/include/qelvra10/${header})
endforeach()
file(MAKE_DIRECTORY ${root}/examples)
ship(${SOURCE_DIR}/examples/win32_editor.cpp ${root}/examples/win32_editor.cpp)

if(ARCH STREQUAL "win64")
  set(BITS 64)
  set(OTHER_BITS 32)
  set(CXX_PREFIX x86_64-w64-mingw32-)
else()
  set(BITS 32)
  set(OTHER_BITS 64)
  set(CXX_PREFIX i686-w64-mingw32-)
endif()
set(ARCH ${ARCH})
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${root}/README.txt @ONLY NEWLINE_STYLE CRLF)
if(EXISTS ${SOURCE_DIR}/LICENSE)
  # The repository's licence, with the line ends a Windows user's editor expects.
  file(READ ${SOURCE_DIR}/LICENSE licence)
  string(REPLACE "\r\n" "\n" licence "${licence}")
  string(REPLACE "\n" "\r\n" licence "${licence}")
  file(WRITE ${root}/LICENSE.txt "${licence}")
else()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/LICENSE.txt.in ${root}/LICENSE.txt @ONLY
    NEWLINE_STYLE CRLF)
endif()

# The zip holds the folder itself, so it unpacks into Qelvra10-<version>-<arch>/.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${name}.zip --format=zip ${name}
  WORKING_DIRECTORY ${OUT_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "windows_dist.cmake: cannot write ${OUT_DIR}/${name}.zip")
endif()
message(STATUS "Distribution: ${root} and ${name}.zip")
