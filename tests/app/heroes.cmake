# The hero screens in the real Chapter_1 (tests/fixtures/input/heroes_flow.txt): from the heroes'
# save (the survivors' shelter plus a farm) the HUD opens the codex, the farm's hero is unlocked
# and revealed, levelled up, and the silver chest's free single is drawn.
shelter_app_test(HeroesApp.UnlockRevealLevelAndDrawInTheRealChapter heroes_flow WORK heroes_flow
  FIXTURE ${SHELTER_TEST_FIXTURES}/heroes/heroes_day.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/heroes_flow.txt)
