# Cross build for 64-bit Windows with mingw-w64 (posix thread model: GoogleTest needs
# std::mutex, which the win32 model lacks). Programs are linked statically so they run under
# Wine without the compiler's runtime DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QELVRA_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
