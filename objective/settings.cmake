# The settings file, its lookups, the banner and the start-up of the run
# configuration: the generic engine on points, the talvix part on boxes.
# The published values have files of their own, so that a test program may
# define them itself instead.
list(APPEND OBJECTIVE_SOURCES settings.cpp copyleft.cpp func_startup.cpp dim_memory.cpp func_values.cpp)
list(APPEND OBJECTIVE_INTERVAL_SOURCES func_talvix.cpp func_interval_values.cpp)
