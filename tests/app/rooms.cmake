# Rooms in the real chapter: the canteen demolished through its room screen and the demolition
# screen, by scripted taps.
add_test(NAME RoomsApp.CanteenDemolishedByItsScreens
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/demolish_flow
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/survivors/service_rooms.data
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/demolish_canteen.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/demolish_flow.cmake)
set_tests_properties(RoomsApp.CanteenDemolishedByItsScreens PROPERTIES TIMEOUT 300)
# The manager office's lock tapped in the real chapter: the tap reaches its Click.
add_test(NAME RoomsApp.OfficeLockTapReachesItsClick
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/office_lock_tap
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/produce/produce_day.data
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/office_lock_tap.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/office_lock_tap.cmake)
set_tests_properties(RoomsApp.OfficeLockTapReachesItsClick PROPERTIES TIMEOUT 300)
