# Tests of the interval type and its operations.
project_test(NAME interval_order_test SOURCES interval_order_test.cpp LIBS interval)
project_test(NAME interval_print_test SOURCES interval_print_test.cpp LIBS interval)
project_test(NAME interval_arith_test SOURCES interval_arith_test.cpp LIBS interval)
project_test(NAME fpu_test SOURCES fpu_test.cpp LIBS interval)
project_test(NAME interval_pow_test SOURCES interval_pow_test.cpp LIBS interval)
project_test(NAME interval_elem_test SOURCES interval_elem_test.cpp LIBS interval
  X87_TRANSCENDENTAL IntervalElem.UnaryFunctions)
project_test(NAME interval_measure_test SOURCES interval_measure_test.cpp LIBS interval)
# The enclosure contract against MPFR; ENCLOSURE_SAMPLES=<n> runs a longer sample.
project_test(NAME interval_enclosure_test SOURCES interval_enclosure_test.cpp LIBS interval mpfr_oracle
  X87_TRANSCENDENTAL Enclosure.ElementaryFunctions)
project_test(NAME recent_enclosures_test SOURCES recent_enclosures_test.cpp LIBS interval)
