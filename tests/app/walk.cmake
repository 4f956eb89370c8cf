# Survivors on the chapter's paths through the program: two days of the survivors' day fixture
# walk routes (out through doors, in by doors) to work, meals and beds, and the crew walks to the
# wall posts at dawn and wins the night; the walkers' sampled positions stay on the paths.
add_test(NAME WalkApp.SurvivorsWalkThePaths
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/walk_app
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/survivors/survivors_day.data
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/walk_days.cmake)
set_tests_properties(WalkApp.SurvivorsWalkThePaths PROPERTIES TIMEOUT 300)
