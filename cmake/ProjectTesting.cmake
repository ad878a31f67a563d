# Test and benchmark scaffolding shared by every subsystem folder.
#
#   project_test(NAME name SOURCES a.cpp ... LIBS lib ...
#                [X87_TRANSCENDENTAL Suite.Test ...])
#       a GoogleTest program registered with CTest, test by test; the tests
#       named under X87_TRANSCENDENTAL check results of the x87 unit's
#       transcendental instructions (FSIN, FCOS, FPTAN, FPATAN, FYL2X, F2XM1,
#       FPREM...) and carry the label x87_transcendental, since a user-mode
#       emulator does not reproduce those instructions bit for bit
#   program_tests(PROGRAM p RUN_SOURCES a.cpp ... WINDOW_SOURCES b.cpp ...
#                 [LIBS lib ...] [WINDOW_LIBS lib ...])
#       the tests that run program p whole: p_run_test (with the support of
#       platform/testing, and LIBS) and p_window_test on a private X server
#       (with the support of display/testing, LIBS and WINDOW_LIBS); both know
#       the program's path as P_BINARY and are built after it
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

# Where the build's programs need an emulator (CMAKE_CROSSCOMPILING_EMULATOR,
# set by scripts/test.sh for an i386 build on a kernel without 32-bit
# support), CTest starts every test program through it, and the tests hear of
# it through PROGRAM_RUN_EMULATOR, so that the programs they start themselves
# (platform/testing/launch.hpp) run through it too.
set(PROJECT_TEST_PROPERTIES "")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator_command)
  set(PROJECT_TEST_PROPERTIES PROPERTIES ENVIRONMENT "PROGRAM_RUN_EMULATOR=${emulator_command}")
endif()

function(project_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;X87_TRANSCENDENTAL" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  set(discovery DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(NOT T_X87_TRANSCENDENTAL)
    gtest_discover_tests(${T_NAME} ${discovery} ${PROJECT_TEST_PROPERTIES})
    return()
  endif()
  # The program's tests are discovered twice, split by a GoogleTest filter:
  # the named ones with the label, all the others without.
  list(JOIN T_X87_TRANSCENDENTAL ":" x87_tests)
  gtest_discover_tests(${T_NAME} ${discovery} TEST_FILTER "-${x87_tests}"
    ${PROJECT_TEST_PROPERTIES})
  if(NOT PROJECT_TEST_PROPERTIES)
    set(PROJECT_TEST_PROPERTIES PROPERTIES)
  endif()
  gtest_discover_tests(${T_NAME} ${discovery} TEST_FILTER "${x87_tests}"
    ${PROJECT_TEST_PROPERTIES} LABELS x87_transcendental)
endfunction()

function(program_tests)
  cmake_parse_arguments(P "" "PROGRAM" "RUN_SOURCES;WINDOW_SOURCES;LIBS;WINDOW_LIBS" ${ARGN})
  string(TOUPPER "${P_PROGRAM}_BINARY" binary)
  project_test(NAME ${P_PROGRAM}_run_test SOURCES ${P_RUN_SOURCES}
    LIBS ${P_LIBS} program_run_support)
  project_test(NAME ${P_PROGRAM}_window_test SOURCES ${P_WINDOW_SOURCES}
    LIBS ${P_LIBS} ${P_WINDOW_LIBS} display_test_support)
  foreach(test ${P_PROGRAM}_run_test ${P_PROGRAM}_window_test)
    target_compile_definitions(${test} PRIVATE ${binary}="$<TARGET_FILE:${P_PROGRAM}>")
    add_dependencies(${test} ${P_PROGRAM})
  endforeach()
endfunction()

function(project_benchmark)
  if(NOT BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# A program beside a peer library, for the benchmark scripts (with
# -DBUILD_PEERS=ON): built when `find_package(FIND [VERSION] [CONFIG])` finds
# the library, left out with a message naming its Debian package otherwise
# (the scripts install it first). BENCHMARK makes it a Google Benchmark
# program.
#   project_peer(NAME name SOURCES a.cpp ... FIND package [VERSION v] [CONFIG]
#                DEBIAN package-dev LIBS lib ... [BENCHMARK])
function(project_peer)
  cmake_parse_arguments(P "BENCHMARK;CONFIG" "NAME;FIND;VERSION;DEBIAN" "SOURCES;LIBS" ${ARGN})
  set(mode "")
  if(P_CONFIG)
    set(mode CONFIG)
  endif()
  find_package(${P_FIND} ${P_VERSION} ${mode})
  if(NOT ${P_FIND}_FOUND)
    message(STATUS "peers: ${P_FIND} not found (${P_DEBIAN}), ${P_NAME} left out")
    return()
  endif()
  if(P_BENCHMARK)
    project_benchmark(NAME ${P_NAME} SOURCES ${P_SOURCES} LIBS ${P_LIBS})
  else()
    add_executable(${P_NAME} ${P_SOURCES})
    target_link_libraries(${P_NAME} PRIVATE ${P_LIBS})
  endif()
endfunction()
