# Compiles the COM server's sources for 32- and 64-bit Windows with the mingw-w64 cross
# compilers: the platform-side files against the platform's headers, the library's adapter
# against the library, the IDL with widl and the resource script with the type library in it.
# Exits 77 (skipped) when no cross compiler is installed.
include(${SOURCE_DIR}/qelvra10/com/version.cmake)
set(found FALSE)
foreach(triple i686-w64-mingw32 x86_64-w64-mingw32)
  find_program(cxx_${triple} ${triple}-g++-posix ${triple}-g++)
  find_program(rc_${triple} ${triple}-windres)
  if(NOT cxx_${triple} OR NOT rc_${triple})
    continue()
  endif()
  set(found TRUE)
  set(out ${WORK_DIR}/${triple})
  file(MAKE_DIRECTORY ${out})
  file(GLOB sources ${SOURCE_DIR}/qelvra10/com/*.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    execute_process(COMMAND ${cxx_${triple}} -std=c++20 -Wall -Wextra -Werror
                            -Wno-missing-field-initializers -I${SOURCE_DIR} -I${INCLUDE_DIR} -c ${src}
                            -o ${out}/${name}.o
                    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${triple}: ${src} does not compile:\n${text}")
    endif()
  endforeach()
  if(WIDL AND IDL_INCLUDE)
    if(triple MATCHES "^x86_64")
      set(arch -m64)
      set(stdole ${STDOLE_WIN64})
    else()
      set(arch -m32)
      set(stdole ${STDOLE_WIN32})
    endif()
    execute_process(COMMAND ${WIDL} ${arch} -I${IDL_INCLUDE} -L${stdole} -t -o ${out}/Qelvra10.tlb
                            ${SOURCE_DIR}/tests/typelib/qelvra10.idl
                    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${triple}: widl refuses the IDL:\n${text}")
    endif()
    qelvra10_write_version_header(${out} ${PROJECT_VERSION})
    execute_process(COMMAND ${rc_${triple}} "-DQELVRA_TLB=\\\"${out}/Qelvra10.tlb\\\"" -I${out}
                            -i ${SOURCE_DIR}/qelvra10/com/Qelvra10.rc -o ${out}/Qelvra10.res.o
                    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${triple}: the resource script does not compile:\n${text}")
    endif()
  endif()
endforeach()
if(NOT found)
  message("no mingw-w64 cross compiler: skipped")
  cmake_language(EXIT 77)
endif()
