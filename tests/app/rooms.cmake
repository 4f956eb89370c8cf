# Rooms in the real chapter: the canteen demolished through its room screen and the demolition
# screen, by scripted taps.
shelter_app_test(RoomsApp.CanteenDemolishedByItsScreens demolish_flow WORK demolish_flow
  FIXTURE ${SHELTER_TEST_FIXTURES}/survivors/service_rooms.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/demolish_canteen.txt)
# The manager office's lock tapped in the real chapter: the tap reaches its Click.
shelter_app_test(RoomsApp.OfficeLockTapReachesItsClick office_lock_tap WORK office_lock_tap
  FIXTURE ${SHELTER_TEST_FIXTURES}/produce/produce_day.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/office_lock_tap.txt)
