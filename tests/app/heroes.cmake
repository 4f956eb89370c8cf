# The hero screens in the real Chapter_1 (tests/fixtures/input/heroes_flow.txt): from the heroes'
# save (the survivors' shelter plus a farm) the HUD opens the codex, the farm's hero is unlocked
# and revealed, levelled up, and the silver chest's free single is drawn.
add_test(NAME HeroesApp.UnlockRevealLevelAndDrawInTheRealChapter
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/heroes_flow
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/heroes/heroes_day.data
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/heroes_flow.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/heroes_flow.cmake)
set_tests_properties(HeroesApp.UnlockRevealLevelAndDrawInTheRealChapter PROPERTIES TIMEOUT 300)
