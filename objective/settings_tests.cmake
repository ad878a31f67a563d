# Tests of the settings file, its lookups and the start-up.
project_test(NAME settings_test SOURCES settings_test.cpp LIBS objective)
project_test(NAME func_startup_test SOURCES func_startup_test.cpp LIBS objective)
project_test(NAME dim_memory_test SOURCES dim_memory_test.cpp LIBS objective)
