# The Windows distribution as tools/dist-windows.sh packs it, installed from this build: the
# server with its type library and IDL, the import and static libraries, the bitmaps' object
# and the CMake package, the headers without the stand-in's; a program of its own built
# against the installed tree through find_package (tests/package/windows_consumer) loading the
# library's bitmaps under Wine, and turned away when it is of the other architecture; and the
# server registering for the current user under Wine and going away again.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DRUN=tools/wine-run.sh -DARCH=win64 -DPREFIX=...
#         -DTOOLCHAIN=<the build's toolchain file> -DGENERATOR=<its generator>
#         -DOTHER_TOOLCHAIN=<the other architecture's> -DCONSUMER=tests/package/windows_consumer
#         -P windows_dist.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the install failed:\n${text}")
endif()
foreach(file Qelvra10.dll Qelvra10.tlb Qelvra10.idl lib/Qelvra10.lib lib/libQelvra10.a
    lib/libQelvra10Platform.a lib/Qelvra10Bitmaps.obj lib/cmake/Qelvra10/Qelvra10Config.cmake
    lib/cmake/Qelvra10/Qelvra10ConfigVersion.cmake include/qelvra10/control/vur_idav.h
    include/qelvra10/platform/automation_error.h)
  if(NOT EXISTS ${WORK_DIR}/${file})
    message(FATAL_ERROR "the distribution lacks ${file}")
  endif()
endforeach()
foreach(dir backends testhost/sim)
  if(EXISTS ${WORK_DIR}/include/qelvra10/${dir})
    message(FATAL_ERROR "the distribution carries the stand-in's headers (${dir})")
  endif()
endforeach()
# The consumer: configured with the same toolchain, the package named by its folder (the
# toolchain searches for packages only under its own root).
set(consumer_build ${WORK_DIR}-consumer)
file(REMOVE_RECURSE ${consumer_build})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER} -B ${consumer_build} -G ${GENERATOR}
  -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DQelvra10_DIR=${WORK_DIR}/lib/cmake/Qelvra10
  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the consumer does not configure against the installed package:\n${text}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${consumer_build}
  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the consumer does not build against the installed package:\n${text}")
endif()
execute_process(COMMAND ${RUN} ${ARCH} ${PREFIX} ${consumer_build}/bitmaps_consumer.exe
  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the consumer answered ${rc}:\n${text}")
endif()
# Handles that are pointers on 64-bit Windows (an image list above 4 GB, the module) reach the
# platform whole through the host kit and as COM's 64-bit numbers.
execute_process(COMMAND ${RUN} ${ARCH} ${PREFIX} ${consumer_build}/high_handles.exe
  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the high-handles program answered ${rc}:\n${text}")
endif()
message(STATUS "${text}")
file(REMOVE_RECURSE ${consumer_build})
# A consumer of the other architecture is turned away by the package's version file.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER} -B ${consumer_build} -G ${GENERATOR}
  -DCMAKE_TOOLCHAIN_FILE=${OTHER_TOOLCHAIN} -DQelvra10_DIR=${WORK_DIR}/lib/cmake/Qelvra10
  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
if(rc EQUAL 0 OR NOT text MATCHES "considered but not accepted")
  message(FATAL_ERROR "a consumer of the other architecture found the package:\n${text}")
endif()
file(REMOVE_RECURSE ${consumer_build})

foreach(step "/n;/i:user" "/u;/n;/i:user")
  execute_process(COMMAND ${RUN} ${ARCH} ${PREFIX} regsvr32 /s ${step} Qelvra10.dll
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "regsvr32 /s ${step} Qelvra10.dll answered ${rc}:\n${text}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
