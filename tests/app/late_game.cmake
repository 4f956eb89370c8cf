# The late-game save (tests/fixtures/replay/late_game.data, the full-shelter benchmarks' start) in
# the real Chapter_1: ten seconds from it must show every land open, the wall at level 7, 25 rooms
# and one construction, 4 towers, 120 survivors and each of its 8 heroes deployed.
add_test(NAME LateGameApp.TheFullShelterLoadsInTheRealChapter
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/late_game_load
          -DFIXTURE=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/replay/late_game.data
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/late_game_load.cmake)
set_tests_properties(LateGameApp.TheFullShelterLoadsInTheRealChapter PROPERTIES TIMEOUT 300)
