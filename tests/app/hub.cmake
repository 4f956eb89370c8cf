# The rule hub through the program: a two-day run of a save with staffed rooms logs the shelter's
# production figures and its food, water and electricity faces at the end of each day.
shelter_app_test(HubApp.DaysLogDailyFigures hub_days WORK hub_app
  FIXTURE ${SHELTER_TEST_FIXTURES}/survivors/survivors_day.data)
