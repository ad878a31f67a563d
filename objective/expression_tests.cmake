# Tests and benchmarks of the formula language.
project_test(NAME expr_parse_test SOURCES expr_parse_test.cpp LIBS objective)
project_test(NAME expr_eval_test SOURCES expr_eval_test.cpp LIBS objective)
project_test(NAME expr_program_test SOURCES expr_program_test.cpp LIBS objective)
project_test(NAME expr_range_test SOURCES expr_range_test.cpp LIBS objective_interval)
project_benchmark(NAME expr_bench SOURCES expr_bench.cpp LIBS objective_interval)
# The fuzz target, in the clang fuzz build only (scripts/fuzz.sh).
if(ENABLE_FUZZING)
  add_executable(expr_fuzz expr_fuzz.cpp)
  target_link_libraries(expr_fuzz PRIVATE objective_interval)
  target_compile_options(expr_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(expr_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
