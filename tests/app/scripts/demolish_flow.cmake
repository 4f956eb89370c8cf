# The canteen of the service-rooms save demolished by taps (tests/fixtures/input/demolish_canteen.txt):
# its room screen opens, the demolition screen confirms, the slot clears its guests and workers out
# and turns into a waiting plot with the refund paid; every step leaves a screenshot.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
scripted_run(920)
if(log MATCHES "scripted input: no widget")
  message(FATAL_ERROR "a tap found no widget")
endif()
if(NOT log MATCHES "BuildingMain_Panel: room 1 on 21")
  message(FATAL_ERROR "the canteen's screen did not open")
endif()
if(NOT log MATCHES "BuildingMgr: clearing out slot 21: [0-9]+ guests and [0-9]+ workers sent off")
  message(FATAL_ERROR "the canteen was not cleared out")
endif()
if(NOT log MATCHES "BuildingMgr: room 1 on slot 21 demolished")
  message(FATAL_ERROR "the canteen was not demolished")
endif()
check_script_shots(${WORK}/shots 1_canteen 2_confirm 3_demolished)
