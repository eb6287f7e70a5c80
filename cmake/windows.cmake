# The Windows build (mingw-w64 cross compilers, see cmake/toolchains/): the library over the
# real user32, gdi32, comctl32 and oleaut32, and the test programs run under Wine by ctest.
# Fonts, PNG, FreeType and ICU belong to the stand-in and are not built here.

# ctest runs the programs under Wine, in a prefix of this build's own.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QELVRA_WINEARCH win64)
else()
  set(QELVRA_WINEARCH win32)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/tools/wine-run.sh
  ${QELVRA_WINEARCH} ${CMAKE_BINARY_DIR}/wineprefix)

# The automation values of platform/; the conversions, case mapping and text encodings come
# from the platform (backends/win/adapter_ole.cpp), where the stand-in has its own on ICU
# (backends/sim/ole/).
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS qelvra10/platform/*.cpp)
file(GLOB WIN_BACKEND_SOURCES CONFIGURE_DEPENDS backends/win/*.cpp)
add_library(Qelvra10Platform STATIC ${PLATFORM_SOURCES} ${WIN_BACKEND_SOURCES})
target_include_directories(Qelvra10Platform PUBLIC ${QELVRA10_INCLUDE_DIR})
target_compile_definitions(Qelvra10Platform PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=0x0601)
target_link_libraries(Qelvra10Platform PUBLIC comctl32 oleaut32 ole32 gdi32 user32 advapi32)

# The module's bitmap resources: tools/qelvra_bitmaps.cpp, built for the build machine with the
# pictures of resources/bitmaps.cpp, writes them as BMP files and a resource script, and
# windres compiles that into every program and DLL that links the library (its resources go
# with the module ThisModuleInstance answers, so a static library cannot carry them itself).
# The install puts the object beside the libraries, and the installed package links it too.
find_program(QELVRA_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(qelvra_bitmaps_tool ${CMAKE_BINARY_DIR}/host/qelvra_bitmaps)
set(qelvra_bitmaps_dir ${CMAKE_BINARY_DIR}/bitmaps)
set(qelvra_bitmaps_rc ${qelvra_bitmaps_dir}/qelvra10_bitmaps.rc)
add_custom_command(OUTPUT ${qelvra_bitmaps_tool}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${QELVRA_HOST_CXX} -std=c++20 -O1 -I${QELVRA10_INCLUDE_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/tools/qelvra_bitmaps.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/qelvra10/resources/bitmaps.cpp -o ${qelvra_bitmaps_tool}
  DEPENDS tools/qelvra_bitmaps.cpp qelvra10/resources/bitmaps.cpp qelvra10/resources/bitmaps.h
          qelvra10/resources/identity.h qelvra10/resources/classic_palette.h
          qelvra10/platform/pixels.h qelvra10/platform/types.h
  COMMENT "Host tool qelvra_bitmaps")
add_custom_command(OUTPUT ${qelvra_bitmaps_rc}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${qelvra_bitmaps_dir}
  COMMAND ${qelvra_bitmaps_tool} ${qelvra_bitmaps_dir}
  DEPENDS ${qelvra_bitmaps_tool}
  COMMENT "The module's bitmaps (qelvra10_bitmaps.rc)")
set_source_files_properties(${qelvra_bitmaps_rc} PROPERTIES GENERATED TRUE
  INCLUDE_DIRECTORIES ${qelvra_bitmaps_dir})
add_library(Qelvra10Bitmaps OBJECT ${qelvra_bitmaps_rc})

file(GLOB LIBRARY_SOURCES CONFIGURE_DEPENDS
  qelvra10/control/*.cpp qelvra10/model/*.cpp qelvra10/query/*.cpp qelvra10/subclass/*.cpp qelvra10/forms/*.cpp
  qelvra10/render/*.cpp qelvra10/typelib/*.cpp qelvra10/host/*.cpp)
add_library(Qelvra10 STATIC ${LIBRARY_SOURCES})
add_library(Qelvra10::Qelvra10 ALIAS Qelvra10)
target_include_directories(Qelvra10 PUBLIC ${QELVRA10_INCLUDE_DIR})
target_link_libraries(Qelvra10 PUBLIC Qelvra10Platform)
target_sources(Qelvra10 INTERFACE $<TARGET_OBJECTS:Qelvra10Bitmaps>)

# GoogleTest for the target, from the sources Debian's googletest package ships; built without
# our warning flags, which are for our own code.
get_directory_property(qelvra_options COMPILE_OPTIONS)
set(qelvra_gtest_options ${qelvra_options})
list(REMOVE_ITEM qelvra_gtest_options -Werror)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${qelvra_gtest_options}")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
# GoogleTest as static libraries, whatever BUILD_SHARED_LIBS a configure was given: its DLLs
# would clash with the tests' static runtime.
set(BUILD_SHARED_LIBS OFF)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${qelvra_options}")

# The Windows side of the test host (real windows, live counts, played failures), and the parts
# of the host side that need nothing but platform/ (host forms and menu controls, the control
# site, the property bag, scale modes).
file(GLOB WIN_TESTHOST_SOURCES CONFIGURE_DEPENDS testhost/win/*.cpp testhost/assets/*.cpp
  qelvra10/resources/*.cpp)
file(GLOB QELVRA_PORTABLE_HOST_SOURCES CONFIGURE_DEPENDS testhost/app/*.cpp testhost/user/*.cpp
  testhost/desktop/*.cpp)
add_library(qelvra_test_support STATIC ${WIN_TESTHOST_SOURCES} ${QELVRA_PORTABLE_HOST_SOURCES})
target_link_libraries(qelvra_test_support PUBLIC Qelvra10 Qelvra10Platform windowscodecs ole32 uuid)
target_compile_definitions(qelvra_test_support PUBLIC
  QELVRA_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" QELVRA_BINARY_DIR="${CMAKE_BINARY_DIR}"
  QELVRA_WINDOWS=1)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(qelvra_test_support PUBLIC -Wno-restrict)
endif()

enable_testing()
# The test folders whose programs run on Windows. One ctest per program: every start of a
# program under Wine costs a fraction of a second, so the cases are not run one by one.
set(QELVRA_WINDOWS_TEST_DIRS platform model hook query typelib control render contract testhost
  forms e2e com host)
# Test files not built for Windows: widl_test runs the build machine's IDL compiler, which a
# program under Wine cannot start; its checks run on the build machine below (widl_idl).
set(QELVRA_WINDOWS_PENDING_TESTS
  typelib/widl_test.cpp)
foreach(name ${QELVRA_WINDOWS_TEST_DIRS})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/${name}/*.cpp)
  foreach(pending ${QELVRA_WINDOWS_PENDING_TESTS})
    list(REMOVE_ITEM test_sources ${CMAKE_CURRENT_SOURCE_DIR}/tests/${pending})
  endforeach()
  add_executable(test_${name} ${test_sources})
  target_link_libraries(test_${name} PRIVATE qelvra_test_support GTest::gtest GTest::gtest_main
    GTest::gmock)
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=0
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  # GoogleTest lists the cases it skipped and why; ctest shows the program as skipped only
  # when every case was.
endforeach()
# Programs that drive the real menu loop with input share one X display, its pointer and its
# keyboard focus: one of them at a time.
set_tests_properties(query contract forms e2e testhost host PROPERTIES RESOURCE_LOCK wine-input)
# The sample editor's menus at 144 and 192 DPI, each in a prefix of its own whose LogPixels is
# that scale (the cases skip themselves in the prefix at 96).
foreach(dpi 144 192)
  add_test(NAME e2e_dpi${dpi}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/wine-run.sh ${QELVRA_WINEARCH}
      ${CMAKE_BINARY_DIR}/wineprefix-dpi${dpi} $<TARGET_FILE:test_e2e> --gtest_brief=0
      --gtest_filter=Scales/ScaledEditorGoldenTest.*_${dpi}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(e2e_dpi${dpi} PROPERTIES ENVIRONMENT QELVRA_WINE_DPI=${dpi}
    RESOURCE_LOCK wine-input)
  # The measured sizes at that scale, from the platform's own fonts and metrics.
  add_test(NAME render_dpi${dpi}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/wine-run.sh ${QELVRA_WINEARCH}
      ${CMAKE_BINARY_DIR}/wineprefix-dpi${dpi} $<TARGET_FILE:test_render> --gtest_brief=0
      --gtest_filter=Scales/DpiMeasureTest.*/${dpi}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  # It may make the prefix, whose first start shows a window on the shared screen.
  set_tests_properties(render_dpi${dpi} PROPERTIES ENVIRONMENT QELVRA_WINE_DPI=${dpi}
    RESOURCE_LOCK wine-input)
endforeach()
# The subclassing tests fill the global atom table, which every program of the Wine desktop
# shares: while they run, no other program could name a window property.
set_tests_properties(hook PROPERTIES RUN_SERIAL TRUE)

# The test folders that are not built for Windows, each with its reason, and the files left out
# above, written where tools/test-windows.sh prints them with the skipped cases. A folder of
# tests with no reason here is listed as such, so none is left out unseen.
set(QELVRA_NOT_ON_WINDOWS_sim "stand-in only: it tests the stand-in itself; the platform's \
answers that the library depends on are checked by tests/contract, which runs on both")
set(qelvra_scope "")
file(GLOB qelvra_test_dirs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/tests
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/*)
foreach(name IN LISTS qelvra_test_dirs)
  file(GLOB qelvra_dir_sources ${CMAKE_CURRENT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT qelvra_dir_sources OR name IN_LIST QELVRA_WINDOWS_TEST_DIRS)
    continue()
  endif()
  if(DEFINED QELVRA_NOT_ON_WINDOWS_${name})
    string(APPEND qelvra_scope "folder tests/${name}/: ${QELVRA_NOT_ON_WINDOWS_${name}}\n")
  else()
    string(APPEND qelvra_scope "folder tests/${name}/: not built for Windows, no reason given\n")
  endif()
endforeach()
set(QELVRA_NOT_ON_WINDOWS_typelib/widl_test.cpp "it runs the build machine's IDL compiler, \
which a program under Wine cannot start; its checks of the shipped IDL run on the build machine \
(widl_idl)")
foreach(pending IN LISTS QELVRA_WINDOWS_PENDING_TESTS)
  if(DEFINED QELVRA_NOT_ON_WINDOWS_${pending})
    string(APPEND qelvra_scope "file tests/${pending}: ${QELVRA_NOT_ON_WINDOWS_${pending}}\n")
  else()
    string(APPEND qelvra_scope "file tests/${pending}: not built for Windows, no reason given\n")
  endif()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/tests_not_on_windows.txt "${qelvra_scope}")

# The speed figures on the real platform, run under Wine by tools/bench-windows.sh.
file(GLOB WIN_BENCH_SOURCES CONFIGURE_DEPENDS bench/win/*.cpp)
add_executable(wine_bench ${WIN_BENCH_SOURCES})
target_compile_definitions(wine_bench PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=0x0601)
target_link_libraries(wine_bench PRIVATE qelvra_test_support)

# The seeded random runs (tools/qelvra_fuzz.cpp) on the real platform, run under Wine for a
# bounded time by tools/fuzz-windows.sh; not a test.
add_executable(qelvra_fuzz tools/qelvra_fuzz.cpp)
target_link_libraries(qelvra_fuzz PRIVATE qelvra_test_support)

include(cmake/widl.cmake)
# The IDL the distribution ships, compiled by the build machine's widl for both architectures:
# no warning, every identity in the binary type library. The typelib program checks on the
# target that the library's export is that IDL.
add_test(NAME widl_idl COMMAND ${CMAKE_COMMAND} -DWIDL=${QELVRA_WIDL_PROGRAM}
  -DIDL_INCLUDE=${QELVRA_IDL_INCLUDE_DIR} -DSTDOLE_WIN32=${QELVRA_STDOLE_WIN32_DIR}
  -DSTDOLE_WIN64=${QELVRA_STDOLE_WIN64_DIR} -DIDL=${CMAKE_CURRENT_SOURCE_DIR}/tests/typelib/qelvra10.idl
  -DWORK_DIR=${CMAKE_BINARY_DIR}/widl-check -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/typelib/widl_check.cmake)
set_tests_properties(widl_idl PROPERTIES SKIP_REGULAR_EXPRESSION "widl check skipped:")

# The in-process COM server Qelvra10.dll (qelvra10/com/), with the type library widl compiles, and its
# tests under Wine through COM only: registration and unregistration with regsvr32, for the
# machine and for the user, a C++ client by ProgID and a script run by the platform's host.
add_library(Qelvra10Bridge STATIC qelvra10/com/bridge.cpp)
target_link_libraries(Qelvra10Bridge PUBLIC Qelvra10)
# The seam's own tests (tests/com/), as on the stand-in; the server whole is tested through COM.
target_link_libraries(test_com PRIVATE Qelvra10Bridge)
add_subdirectory(qelvra10/com com)
add_executable(com_server_client tests/com/wine/server_client.cpp)
target_compile_definitions(com_server_client PRIVATE UNICODE _UNICODE)
target_include_directories(com_server_client PRIVATE ${QELVRA10_INCLUDE_DIR})
target_link_options(com_server_client PRIVATE -municode)
target_link_libraries(com_server_client PRIVATE ole32 oleaut32 uuid user32)
# The 64-bit suite also registers the 32-bit server beside its own, when that is built
# (tools/test-windows.sh builds mingw-i686 first).
set(QELVRA_SERVER_WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/build-mingw-i686/com/Qelvra10.dll CACHE FILEPATH
  "The 32-bit Qelvra10.dll the 64-bit com_server test registers beside its own")
add_test(NAME com_server
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/com/server_under_wine.sh ${QELVRA_WINEARCH}
          ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:Qelvra10Server>
          $<TARGET_FILE:com_server_client> ${CMAKE_CURRENT_SOURCE_DIR}/tests/com/wine/server_script.vbs
          ${QELVRA_SERVER_WIN32})
# It plays real input too (a menu opened from the keyboard, popups), so it shares the display
# with no other such test.
set_tests_properties(com_server PROPERTIES RESOURCE_LOCK "wine-registry;wine-input" TIMEOUT 300)

# The install holds what the distribution ships (cmake/dist/windows_dist.cmake): the static
# libraries and the product's public headers under include/qelvra10/, without the stand-in, the
# test host or the server's own sources.
install(TARGETS Qelvra10 Qelvra10Platform ARCHIVE DESTINATION lib)
include(cmake/dist/public_headers.cmake)
qelvra10_windows_public_headers(${CMAKE_CURRENT_SOURCE_DIR} qelvra_public_headers)
foreach(header IN LISTS qelvra_public_headers)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES qelvra10/${header} DESTINATION include/qelvra10/${dir})
endforeach()
# The module's bitmaps beside the static libraries, and the package (cmake/dist/Qelvra10Config
# .cmake) that puts them on a consumer's link with the libraries; the version file also turns
# away a consumer of the other architecture.
install(FILES $<TARGET_OBJECTS:Qelvra10Bitmaps> DESTINATION lib RENAME Qelvra10Bitmaps.obj)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/Qelvra10ConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES cmake/dist/Qelvra10Config.cmake ${CMAKE_BINARY_DIR}/Qelvra10ConfigVersion.cmake
  DESTINATION lib/cmake/Qelvra10)
# The installed distribution holds what it should, and its server registers for the user.
# A program of its own, built against the installed tree through find_package, finds the
# module's bitmaps in itself.
add_test(NAME distribution COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
  -DWORK_DIR=${CMAKE_BINARY_DIR}/dist-check -DRUN=${CMAKE_CURRENT_SOURCE_DIR}/tools/wine-run.sh
  -DARCH=${QELVRA_WINEARCH} -DPREFIX=${CMAKE_BINARY_DIR}/wineprefix
  -DTOOLCHAIN=${CMAKE_TOOLCHAIN_FILE} -DGENERATOR=${CMAKE_GENERATOR}
  -DOTHER_TOOLCHAIN=${CMAKE_CURRENT_SOURCE_DIR}/cmake/toolchains/mingw-$<IF:$<EQUAL:${CMAKE_SIZEOF_VOID_P},8>,i686,x86_64>.cmake
  -DCONSUMER=${CMAKE_CURRENT_SOURCE_DIR}/tests/package/windows_consumer
  -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/windows_dist.cmake)
set_tests_properties(distribution PROPERTIES RESOURCE_LOCK wine-registry TIMEOUT 300)

# The distribution of this architecture (tools/dist-windows.sh copies it to dist/): the server,
# its type library and IDL, the import and static libraries, the public headers, README and
# licence, as a folder and a zip in dist/ of this build.
set(QELVRA_DIST_ARGS -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}
  -DARCH=${QELVRA_WINEARCH} -DVERSION=${PROJECT_VERSION} -DSTRIP=${CMAKE_STRIP}
  -DBITMAPS_OBJECT=$<TARGET_OBJECTS:Qelvra10Bitmaps>)
add_custom_target(qelvra10_dist
  COMMAND ${CMAKE_COMMAND} ${QELVRA_DIST_ARGS} -DOUT_DIR=${CMAKE_BINARY_DIR}/dist
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/dist/windows_dist.cmake
  DEPENDS Qelvra10Server Qelvra10 Qelvra10Platform Qelvra10Bitmaps
  COMMENT "Distribution Qelvra10-${PROJECT_VERSION}-${QELVRA_WINEARCH}")
add_test(NAME windows_dist
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/windows_dist_test.sh
          ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${QELVRA_WINEARCH} ${PROJECT_VERSION}
          ${CMAKE_CXX_COMPILER} ${CMAKE_STRIP} $<TARGET_OBJECTS:Qelvra10Bitmaps>)
set_tests_properties(windows_dist PROPERTIES TIMEOUT 600 RESOURCE_LOCK wine-input)

# The Win32 example (examples/), run under Wine as its played user; the picture of its open
# File menu is checked for what it must show.
add_subdirectory(examples)
add_test(NAME example_win32_editor
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/win32_editor_test.sh
          ${CMAKE_CURRENT_SOURCE_DIR} ${QELVRA_WINEARCH} ${CMAKE_BINARY_DIR}/wineprefix
          $<TARGET_FILE:win32_editor> ${CMAKE_BINARY_DIR}/example-win32-editor)
set_tests_properties(example_win32_editor PROPERTIES RESOURCE_LOCK wine-input TIMEOUT 120)

# The demo on the real platform (tools/demo-windows.sh runs it under Wine), the same program as
# on the stand-in: the sample editor's menus opened by the scripted user's real input in the
# platform's menu loop and photographed from the screen.
file(GLOB QELVRA_DEMO_ASSET_SOURCES CONFIGURE_DEPENDS testhost/assets/*.cpp)
add_executable(qelvra_demo tools/qelvra_demo.cpp ${QELVRA_DEMO_ASSET_SOURCES})
target_link_libraries(qelvra_demo PRIVATE qelvra_test_support)
