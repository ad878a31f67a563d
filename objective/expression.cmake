# The formula language: lexer, generated parser, tree, and evaluation on
# points (objective) and on boxes (objective_interval).
find_package(BISON 3.8 REQUIRED)
BISON_TARGET(expr_parser ${CMAKE_CURRENT_SOURCE_DIR}/parser.yy ${CMAKE_CURRENT_BINARY_DIR}/parser.cpp
             COMPILE_FLAGS "-Wall -Werror")
list(APPEND OBJECTIVE_SOURCES expr_type.cpp lexer.cpp expr_program.cpp expr_eval.cpp
     ${BISON_expr_parser_OUTPUTS})
list(APPEND OBJECTIVE_INTERVAL_SOURCES expr_range.cpp)
# In the fuzz build the formula code carries the fuzzer's coverage
# instrumentation and the sanitizers.
if(ENABLE_FUZZING)
  set_source_files_properties(expr_type.cpp lexer.cpp expr_program.cpp expr_eval.cpp expr_range.cpp
                              ${BISON_expr_parser_OUTPUTS}
                              PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
endif()
