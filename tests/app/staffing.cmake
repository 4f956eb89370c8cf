# Staffing in the real chapter: the room screen's worker buttons reach the base's hiring and
# dismissal, by scripted taps on the buttons' widget paths.
add_test(NAME StaffingApp.RoomScreenRemovesAndAddsAWorker
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/staffing_flow
          -DFIXTURE=${SHELTER_TEST_FIXTURES}/survivors/survivors_day.data
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/staffing.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/staffing_flow.cmake)
set_tests_properties(StaffingApp.RoomScreenRemovesAndAddsAWorker PROPERTIES TIMEOUT 300)
