# Tests of the directed-rounding layer. The MPFR oracle is a
# test-only library that the interval tests reuse.
find_library(MPFR_LIBRARY mpfr REQUIRED)
find_library(GMP_LIBRARY gmp REQUIRED)
add_library(mpfr_oracle STATIC ${CMAKE_CURRENT_SOURCE_DIR}/mpfr_oracle.cpp)
target_include_directories(mpfr_oracle PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(mpfr_oracle PUBLIC ${MPFR_LIBRARY} ${GMP_LIBRARY})

project_test(NAME directed_enclosure_test SOURCES directed_enclosure_test.cpp LIBS interval mpfr_oracle
  X87_TRANSCENDENTAL Enclosure.UnaryBoundsHoldTheExactValue Enclosure.IntervalSineAndCosineHoldTheExactRange)
project_test(NAME chcw_test SOURCES chcw_test.cpp LIBS interval
  X87_TRANSCENDENTAL Chcw.RemaindersFollowTheirQuotientRule)
project_test(NAME directed_elementary_test SOURCES directed_elementary_test.cpp LIBS interval)
project_test(NAME directed_trig_test SOURCES directed_trig_test.cpp LIBS interval
  X87_TRANSCENDENTAL DirectedTrig.IntervalSineAndCosine DirectedTrig.ScalarBoundsSymmetriesAndPoles)
# The switch-free directed operations, bit for bit against the x87 ones;
# CORRECTED_SAMPLES=<n> runs a longer sample.
project_test(NAME corrected_test SOURCES corrected_test.cpp LIBS interval)
