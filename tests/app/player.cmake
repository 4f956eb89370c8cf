# The scripted player: a new game played through the program's own input (--input), never by
# writing game state. Its first taps on the real screens, and its first night over --days 2.
add_test(NAME PlayerApp.FirstTapsOnTheOpeningsShelter
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/player_first_steps
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/player_first_steps.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/player_first_steps.cmake)
set_tests_properties(PlayerApp.FirstTapsOnTheOpeningsShelter PROPERTIES TIMEOUT 300)
add_test(NAME PlayerApp.FirstNightIsHeld
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/player_first_night
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/player_first_night.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/player_first_night.cmake)
set_tests_properties(PlayerApp.FirstNightIsHeld PROPERTIES TIMEOUT 600)
# The ten nights' plan (tests/fixtures/input/player_ten_nights.txt) over its first night in the
# debug and sanitizer builds; scripts/test runs all ten nights with the release program.
add_test(NAME PlayerApp.TenNightPlanHoldsTheFirstNight
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/player_ten_nights_first
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/player_ten_nights.txt -DDAYS=2
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/player_ten_nights.cmake)
set_tests_properties(PlayerApp.TenNightPlanHoldsTheFirstNight PROPERTIES TIMEOUT 600)
