# Tests of the test functions and of the rotation.
project_test(NAME testfunctions_test SOURCES testfunctions_test.cpp rotate_test.cpp LIBS objective)
project_test(NAME testfunctions_box_test SOURCES testfunctions_box_test.cpp LIBS objective_interval
  X87_TRANSCENDENTAL TestFunctionsOnBoxes.EncloseThePointForms
                     TestFunctionsOnBoxes.RotatedFormsEncloseTheRotatedPointForms)
