# The producing rooms through the program: a two-day run of the produce save logs the weapon room
# stopping at its bullet cap, a grown farm field, and the garage parking both cars and dropping
# their crews (one saved waiting for its reward, one on its way home).
shelter_app_test(ProduceApp.WeaponCapFarmAndGarageInTheRealChapter produce_days WORK produce_app
  FIXTURE ${SHELTER_TEST_FIXTURES}/produce/produce_day.data)
