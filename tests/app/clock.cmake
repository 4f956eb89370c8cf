# The day/night clock through the program: two identical day runs print identical lines.
add_test(NAME ClockApp.DaysRunIsReproducible
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/clock_app
          -DTABLES=${PROJECT_SOURCE_DIR}/content/tables
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/clock_days.cmake)
# A day run without a renderer leaves out what only makes pixels; the run is the same either way:
# a new game's first day and night (the wall's soldiers fight), and a late game's day.
foreach(case "NewGame;none;1;5" "LateGame;${CMAKE_CURRENT_SOURCE_DIR}/fixtures/replay/late_game.data;1;11")
  list(GET case 0 name)
  list(GET case 1 fixture)
  list(GET case 2 days)
  list(GET case 3 seed)
  if(fixture STREQUAL "none")
    set(fixture "")
  endif()
  add_test(NAME ClockApp.DaysRunSkipsOnlyPixels${name}
    COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/days_skip_${name}
            -DTABLES=${PROJECT_SOURCE_DIR}/content/tables -DFIXTURE=${fixture} -DDAYS=${days} -DSEED=${seed}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/days_skipping.cmake)
  set_tests_properties(ClockApp.DaysRunSkipsOnlyPixels${name} PROPERTIES TIMEOUT 300)
endforeach()
