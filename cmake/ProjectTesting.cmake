# Test and benchmark scaffolding shared by every subsystem folder.
#
#   project_test(NAME name SOURCES a.cpp ... LIBS lib ...)
#       a GoogleTest program registered with CTest, test by test
#   project_benchmark(NAME name SOURCES a.cpp ... LIBS lib ...)
#       a Google Benchmark program (built, not run, by CI)

# GoogleTest is built from the Debian source package so that the i386 and the
# sanitizer builds get a library compiled with their own flags.
set(GOOGLETEST_SOURCE /usr/src/googletest)
if(NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
include(GoogleTest)

if(BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

function(project_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

function(project_benchmark)
  if(NOT BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
