# Qelvra10 for Windows (mingw-w64 g++, posix thread model, C++20), in an installed tree or an
# unpacked distribution: find_package(Qelvra10) gives
#   Qelvra10::Qelvra10          the library: its platform layer, the include directory that
#                               holds qelvra10/, and the module's bitmap resources
#   Qelvra10::Qelvra10Platform  the platform layer alone
# With a cross toolchain, name the folder of this file: -DQelvra10_DIR=<tree>/lib/cmake/Qelvra10.
#
# The bitmaps (the design picture, the checked pattern, the toolbox picture) are a compiled
# resource object of their own, lib/Qelvra10Bitmaps.obj. Resources belong to the module that
# links the library, and the linker takes nothing from an archive that no symbol asks for, so
# the object goes on the link of every program or DLL that links Qelvra10::Qelvra10.
get_filename_component(_qelvra10_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

foreach(_qelvra10_file lib/libQelvra10.a lib/libQelvra10Platform.a lib/Qelvra10Bitmaps.obj
    include/qelvra10/control/vur_idav.h)
  if(NOT EXISTS "${_qelvra10_prefix}/${_qelvra10_file}")
    set(${CMAKE_FIND_PACKAGE_NAME}_FOUND FALSE)
    set(${CMAKE_FIND_PACKAGE_NAME}_NOT_FOUND_MESSAGE
      "${_qelvra10_prefix} lacks ${_qelvra10_file}")
    unset(_qelvra10_file)
    unset(_qelvra10_prefix)
    return()
  endif()
endforeach()
unset(_qelvra10_file)

if(NOT TARGET Qelvra10::Qelvra10Platform)
  add_library(Qelvra10::Qelvra10Platform STATIC IMPORTED)
  set_target_properties(Qelvra10::Qelvra10Platform PROPERTIES
    IMPORTED_LOCATION "${_qelvra10_prefix}/lib/libQelvra10Platform.a"
    IMPORTED_LINK_INTERFACE_LANGUAGES CXX
    INTERFACE_INCLUDE_DIRECTORIES "${_qelvra10_prefix}/include"
    INTERFACE_COMPILE_FEATURES cxx_std_20
    INTERFACE_LINK_LIBRARIES "comctl32;oleaut32;ole32;gdi32;user32;advapi32")
endif()
if(NOT TARGET Qelvra10::Qelvra10)
  add_library(Qelvra10::Qelvra10 STATIC IMPORTED)
  set_target_properties(Qelvra10::Qelvra10 PROPERTIES
    IMPORTED_LOCATION "${_qelvra10_prefix}/lib/libQelvra10.a"
    IMPORTED_LINK_INTERFACE_LANGUAGES CXX
    INTERFACE_LINK_LIBRARIES
      "Qelvra10::Qelvra10Platform;${_qelvra10_prefix}/lib/Qelvra10Bitmaps.obj")
endif()
unset(_qelvra10_prefix)
