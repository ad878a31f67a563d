# Tests and benchmarks of the formula language.
project_test(NAME expr_parse_test SOURCES expr_parse_test.cpp LIBS objective)
project_test(NAME expr_eval_test SOURCES expr_eval_test.cpp LIBS objective)
project_test(NAME expr_range_test SOURCES expr_range_test.cpp LIBS objective_interval)
project_benchmark(NAME expr_bench SOURCES expr_bench.cpp LIBS objective_interval)
