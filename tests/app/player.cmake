# The scripted player: a new game played through the program's own input (--input), never by
# writing game state. Its first taps on the real screens, and its first night over --days 2.
shelter_app_test(PlayerApp.FirstTapsOnTheOpeningsShelter player_first_steps WORK player_first_steps
  INPUT ${SHELTER_TEST_FIXTURES}/input/player_first_steps.txt)
shelter_app_test(PlayerApp.FirstNightIsHeld player_first_night WORK player_first_night
  INPUT ${SHELTER_TEST_FIXTURES}/input/player_first_night.txt TIMEOUT 600)
# The ten nights' plan (tests/fixtures/input/player_ten_nights.txt) over its first night in the
# debug and sanitizer builds; scripts/test runs all ten nights with the release program.
shelter_app_test(PlayerApp.TenNightPlanHoldsTheFirstNight player_ten_nights
  WORK player_ten_nights_first INPUT ${SHELTER_TEST_FIXTURES}/input/player_ten_nights.txt DAYS 2
  TIMEOUT 600)
