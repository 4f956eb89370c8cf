# The late-game save (tests/fixtures/replay/late_game.data, the full-shelter benchmarks' start) in
# the real Chapter_1: ten seconds from it must show every land open, the wall at level 7, 25 rooms
# and one construction, 4 towers, 120 survivors and each of its 8 heroes deployed.
shelter_app_test(LateGameApp.TheFullShelterLoadsInTheRealChapter late_game_load WORK late_game_load
  FIXTURE ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/replay/late_game.data)
