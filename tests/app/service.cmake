# The rooms that serve needs through the program: a two-day run of the service-rooms fixture
# (canteen, two dorms, boiled water, medical room, bar) logs each service at work.
add_test(NAME ServiceRoomsApp.TwoDaysLogEveryService
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/service_app
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/survivors/service_rooms.data
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/service_days.cmake)
set_tests_properties(ServiceRoomsApp.TwoDaysLogEveryService PROPERTIES TIMEOUT 300)
