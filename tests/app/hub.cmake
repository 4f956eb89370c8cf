# The rule hub through the program: a two-day run of a save with staffed rooms logs the shelter's
# production figures and its food, water and electricity faces at the end of each day.
add_test(NAME HubApp.DaysLogDailyFigures
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/hub_app
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/survivors/survivors_day.data
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/hub_days.cmake)
set_tests_properties(HubApp.DaysLogDailyFigures PROPERTIES TIMEOUT 300)
