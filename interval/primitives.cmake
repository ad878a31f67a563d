# The directed-rounding layer on the x87 unit: the rounding switch and
# arithmetic, the elementary functions and the trigonometric bounds.
list(APPEND INTERVAL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/chcw.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/directed_elementary.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/directed_trig.cpp
)
