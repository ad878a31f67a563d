# GAlib, MIT's genetic-algorithm library (Debian: libga-dev), which ships
# neither CMake nor pkg-config files. Defines GAlib_FOUND and the imported
# target GAlib::GAlib.
find_path(GAlib_INCLUDE_DIR ga/GASimpleGA.h)
find_library(GAlib_LIBRARY ga)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GAlib REQUIRED_VARS GAlib_LIBRARY GAlib_INCLUDE_DIR)
if(GAlib_FOUND AND NOT TARGET GAlib::GAlib)
  add_library(GAlib::GAlib UNKNOWN IMPORTED)
  set_target_properties(GAlib::GAlib PROPERTIES
    IMPORTED_LOCATION ${GAlib_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${GAlib_INCLUDE_DIR})
endif()
mark_as_advanced(GAlib_INCLUDE_DIR GAlib_LIBRARY)
