# Staffing in the real chapter: the room screen's worker buttons reach the base's hiring and
# dismissal, by scripted taps on the buttons' widget paths.
shelter_app_test(StaffingApp.RoomScreenRemovesAndAddsAWorker staffing_flow WORK staffing_flow
  FIXTURE ${SHELTER_TEST_FIXTURES}/survivors/survivors_day.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/staffing.txt)
