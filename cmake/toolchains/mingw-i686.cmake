# Cross build for 32-bit Windows with mingw-w64 (posix thread model: GoogleTest needs
# std::mutex, which the win32 model lacks). Programs are linked statically so they run under
# Wine without the compiler's runtime DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QELVRA_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
