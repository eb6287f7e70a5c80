# The platform's IDL compiler (wine64-tools) and what the exported IDL imports: oaidl.idl and
# ocidl.idl, and each architecture's stdole2.tlb. Found on the build machine, also when cross
# compiling; missing ones leave the variables false.
find_program(QELVRA_WIDL_PROGRAM widl NO_CMAKE_FIND_ROOT_PATH)
find_path(QELVRA_IDL_INCLUDE_DIR oaidl.idl PATHS /usr/include/wine/wine/windows
  /usr/share/mingw-w64/include /usr/x86_64-w64-mingw32/include NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
find_path(QELVRA_STDOLE_WIN32_DIR stdole2.tlb PATHS /usr/lib/i386-linux-gnu/wine/i386-windows
  /usr/lib/wine/i386-windows NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(QELVRA_STDOLE_WIN64_DIR stdole2.tlb PATHS
  /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
