# The day/night clock through the program: two identical day runs print identical lines.
add_test(NAME ClockApp.DaysRunIsReproducible
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/clock_app
          -DTABLES=${PROJECT_SOURCE_DIR}/content/tables
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/clock_days.cmake)
