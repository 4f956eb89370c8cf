# Survivors on the chapter's paths through the program: two days of the survivors' day fixture
# walk routes (out through doors, in by doors) to work, meals and beds, and the crew walks to the
# wall posts at dawn and wins the night; the walkers' sampled positions stay on the paths.
shelter_app_test(WalkApp.SurvivorsWalkThePaths walk_days WORK walk_app
  FIXTURE ${SHELTER_TEST_FIXTURES}/survivors/survivors_day.data)
