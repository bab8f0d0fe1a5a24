# GoogleTest, built from source with this build's own compiler (a Windows build needs it
# cross-compiled), and tonvia_add_test.
set(TONVIA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${TONVIA_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source in ${TONVIA_GOOGLETEST_SOURCE}: run tools/setup.sh "
                      "or set TONVIA_GOOGLETEST_SOURCE")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TONVIA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

enable_testing()

# tonvia_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# Builds one GoogleTest binary and registers it with ctest as one test. On the Windows builds
# ctest runs it through the Wine wrapper (CMAKE_CROSSCOMPILING_EMULATOR), one Wine process per
# binary, with a longer time limit (docs/testing.md).
function(tonvia_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
  if(WIN32)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
  else()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300)
  endif()
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# tonvia_add_benchmark(NAME <name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program: native only, run by hand (not a test), and built only where Google
# Benchmark is installed.
function(tonvia_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(WIN32)
    return()
  endif()
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(${B_NAME} ${B_SOURCES})
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  endif()
endfunction()
