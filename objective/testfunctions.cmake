# Test functions and their rotated forms: points in the objective library,
# boxes in objective_interval.
list(APPEND OBJECTIVE_SOURCES testfunctions.cpp rotate.cpp)
