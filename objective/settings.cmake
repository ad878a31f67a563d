# The settings file, its lookups, the banner and the start-up of the run
# configuration, driven by each program's table of settings. The published
# values have a file of their own, so that a test program may define them
# itself instead.
list(APPEND OBJECTIVE_SOURCES settings.cpp copyleft.cpp func_startup.cpp dim_memory.cpp func_values.cpp)
