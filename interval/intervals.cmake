# The interval type and its operations, the scalar power family (Fpu),
# printing and box measures.
list(APPEND INTERVAL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_order.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/interval_print.cpp
)
