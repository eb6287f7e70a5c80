# The Windows distribution as tools/dist-windows.sh packs it, installed from this build: the
# server with its type library and IDL, the import and static libraries, the headers without
# the stand-in's, and the server registering for the current user under Wine and going away
# again.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DRUN=tools/wine-run.sh -DARCH=win64 -DPREFIX=...
#         -P windows_dist.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the install failed:\n${text}")
endif()
foreach(file Qelvra10.dll Qelvra10.tlb Qelvra10.idl lib/Qelvra10.lib lib/libQelvra10.a
    lib/libQelvra10Platform.a include/qelvra10/control/vur_idav.h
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
foreach(step "/n;/i:user" "/u;/n;/i:user")
  execute_process(COMMAND ${RUN} ${ARCH} ${PREFIX} regsvr32 /s ${step} Qelvra10.dll
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "regsvr32 /s ${step} Qelvra10.dll answered ${rc}:\n${text}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
