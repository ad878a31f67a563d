# Tests of the test functions and of the rotation. The published settings are
# defined by a test-only file so that each test can choose them.
project_test(NAME testfunctions_test
  SOURCES testfunctions_test.cpp rotate_test.cpp testfunctions_test_settings.cpp
  LIBS objective)
