# The rooms that serve needs through the program: a two-day run of the service-rooms fixture
# (canteen, two dorms, boiled water, medical room, bar) logs each service at work.
shelter_app_test(ServiceRoomsApp.TwoDaysLogEveryService service_days WORK service_app
  FIXTURE ${SHELTER_TEST_FIXTURES}/survivors/service_rooms.data)
# The bar of the late game: guests go only while it has a glass for them.
shelter_app_test(ServiceRoomsApp.LateDayGuestsGoOnlyToABarWithAGlass late_bar_day WORK late_bar_day
  FIXTURE ${SHELTER_TEST_FIXTURES}/replay/late_game.data)
