# The night battle in the real chapter: a new game's first dawn after the opening brings the waves
# down the chapter's spawn routes to the door; the opening's survivor on the wall holds the night.
shelter_app_test(BattleApp.FirstDawnIsFoughtAtTheDoor battle_days WORK battle_app)

# The wall's crew in the real chapter: a made save with three fed survivors on posts 0 … 2 holds
# its first night (reload before the first shot, kills, the night won, liveDay 2).
shelter_app_test(BattleApp.CrewedWallHoldsTheNight wall_crew_days WORK wall_crew_app MAKE_FIXTURE)

# A tap on the door opens the wall screen (the battle's range trigger takes no taps).
shelter_app_test(BattleApp.TapOnTheDoorOpensTheWallScreen tap_door WORK tap_door
  FIXTURE ${SHELTER_TEST_FIXTURES}/replay/new_game.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/tap_door.txt)

# Towers in the real chapter on the towers' day save: the tower and wall screens by scripted taps
# with an upgrade paying exactly its costs, and the crewed sentry gun firing through its night
# from the Bullet stock.
shelter_app_test(BattleApp.TowerAndWallScreensByTaps tower_screens WORK tower_screens
  FIXTURE ${SHELTER_TEST_FIXTURES}/defence/towers_day.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/tower_screens.txt)
shelter_app_test(BattleApp.TowerDemolishedFromItsScreen tower_demolish WORK tower_demolish
  FIXTURE ${SHELTER_TEST_FIXTURES}/defence/towers_day.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/tower_demolish.txt)
shelter_app_test(BattleApp.CrewedTowerFiresThroughTheNight tower_night WORK tower_night
  FIXTURE ${SHELTER_TEST_FIXTURES}/defence/towers_day.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/tower_night.txt)

# A won night in the real chapter (the survivors' day save): the battle screen's count falls with
# every kill, the result screen pays the stage reward once.
shelter_app_test(BattleApp.WonNightCountsDownAndPaysOnce won_night WORK won_night
  FIXTURE ${SHELTER_TEST_FIXTURES}/survivors/survivors_day.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/won_night.txt)

# The wall hero in the real chapter: unlocked from the codex on the late-game save, it takes the
# door's hero seat and shoots from it at night.
shelter_app_test(BattleApp.WallHeroShootsFromTheHeroSeatAtNight wall_hero_night WORK wall_hero_night
  MAKE_FIXTURE INPUT ${SHELTER_TEST_FIXTURES}/input/wall_hero_night.txt)
