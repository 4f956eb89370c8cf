# The night battle in the real chapter: a new game's first dawn brings the waves down the chapter's
# spawn routes to the door; with nobody on the wall the door falls and the night is lost.
add_test(NAME BattleApp.FirstDawnIsFoughtAtTheDoor
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/battle_app
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/battle_days.cmake)
set_tests_properties(BattleApp.FirstDawnIsFoughtAtTheDoor PROPERTIES TIMEOUT 300)
