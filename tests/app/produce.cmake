# The producing rooms through the program: a two-day run of the produce save logs the weapon room
# stopping at its bullet cap, a grown farm field, and the garage parking both cars and dropping
# their crews (one saved waiting for its reward, one on its way home).
add_test(NAME ProduceApp.WeaponCapFarmAndGarageInTheRealChapter
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/produce_app
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/produce/produce_day.data
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/produce_days.cmake)
set_tests_properties(ProduceApp.WeaponCapFarmAndGarageInTheRealChapter PROPERTIES TIMEOUT 300)
