# The interval type and its operations, the scalar power family (Fpu),
# printing and box measures.
list(APPEND INTERVAL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/chcw_interval.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/fpu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_constants.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_arith.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_pow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_elem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_order.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_measure.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_print.cpp
)
