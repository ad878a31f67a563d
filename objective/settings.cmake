# The settings file, its lookups, the banner and the start-up of the run
# configuration: the generic engine on points, the talvix part on boxes.
list(APPEND OBJECTIVE_SOURCES settings.cpp copyleft.cpp)
