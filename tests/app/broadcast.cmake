# Broadcast recruiting in the real chapter: the broadcast day save's recruiting cycle ends with a
# free bed, so its recruit walks in from the gate, takes that bed and later sleeps in it.
add_test(NAME BroadcastApp.ACycleRecruitsANewcomerWhoTakesAFreeBed
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/broadcast_days
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/survivors/broadcast_day.data
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/broadcast_days.cmake)
set_tests_properties(BroadcastApp.ACycleRecruitsANewcomerWhoTakesAFreeBed PROPERTIES TIMEOUT 300)
