# The night battle in the real chapter: a new game's first dawn after the opening brings the waves
# down the chapter's spawn routes to the door; the opening's survivor on the wall holds the night.
add_test(NAME BattleApp.FirstDawnIsFoughtAtTheDoor
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/battle_app
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/battle_days.cmake)
set_tests_properties(BattleApp.FirstDawnIsFoughtAtTheDoor PROPERTIES TIMEOUT 300)

# The wall's crew in the real chapter: a made save with three fed survivors on posts 0 … 2 holds
# its first night (reload before the first shot, kills, the night won, liveDay 2).
add_test(NAME BattleApp.CrewedWallHoldsTheNight
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DMAKE_FIXTURE=$<TARGET_FILE:make_fixture_save>
          -DTABLES=${PROJECT_SOURCE_DIR}/content/tables -DWORK=${CMAKE_CURRENT_BINARY_DIR}/wall_crew_app
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/wall_crew_days.cmake)
set_tests_properties(BattleApp.CrewedWallHoldsTheNight PROPERTIES TIMEOUT 300)

# A tap on the door opens the wall screen (the battle's range trigger takes no taps).
add_test(NAME BattleApp.TapOnTheDoorOpensTheWallScreen
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/tap_door
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/replay/new_game.data
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/tap_door.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/tap_door.cmake)
set_tests_properties(BattleApp.TapOnTheDoorOpensTheWallScreen PROPERTIES TIMEOUT 300)

# Towers in the real chapter on the towers' day save: the tower and wall screens by scripted taps
# with an upgrade paying exactly its costs, and the crewed sentry gun firing through its night
# from the Bullet stock.
add_test(NAME BattleApp.TowerAndWallScreensByTaps
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/tower_screens
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/defence/towers_day.data
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/tower_screens.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/tower_screens.cmake)
set_tests_properties(BattleApp.TowerAndWallScreensByTaps PROPERTIES TIMEOUT 300)
add_test(NAME BattleApp.CrewedTowerFiresThroughTheNight
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/tower_night
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/defence/towers_day.data
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/tower_night.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/tower_night.cmake)
set_tests_properties(BattleApp.CrewedTowerFiresThroughTheNight PROPERTIES TIMEOUT 300)

# A won night in the real chapter (the survivors' day save): the battle screen's count falls with
# every kill, the result screen pays the stage reward once.
add_test(NAME BattleApp.WonNightCountsDownAndPaysOnce
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/won_night
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/survivors/survivors_day.data
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/won_night.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/won_night.cmake)
set_tests_properties(BattleApp.WonNightCountsDownAndPaysOnce PROPERTIES TIMEOUT 300)

# The wall hero in the real chapter: unlocked from the codex on the late-game save, it takes the
# door's hero seat and shoots from it at night.
add_test(NAME BattleApp.WallHeroShootsFromTheHeroSeatAtNight
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DMAKE_FIXTURE=$<TARGET_FILE:make_fixture_save>
          -DTABLES=${PROJECT_SOURCE_DIR}/content/tables -DWORK=${CMAKE_CURRENT_BINARY_DIR}/wall_hero_night
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/wall_hero_night.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/wall_hero_night.cmake)
set_tests_properties(BattleApp.WallHeroShootsFromTheHeroSeatAtNight PROPERTIES TIMEOUT 300)
