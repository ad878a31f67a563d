# Test functions and their rotated forms: points in the objective library,
# boxes in objective_interval.
list(APPEND OBJECTIVE_SOURCES testfunctions.cpp rotate.cpp)
list(APPEND OBJECTIVE_INTERVAL_SOURCES testfunctions_box.cpp rotate_box.cpp)
