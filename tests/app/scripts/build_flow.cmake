# The build flow in the real Chapter_1 (tests/fixtures/input/build_flow.txt): from the mid-game save
# a scripted run taps an ordinary plot, a list entry and the confirmation, opens the construction
# screen, waits for the finish and opens the room and its dish choice. The log must show the
# construction with the balance unchanged, the construction screen, the finished room and its
# detail screen; every screen leaves a 720 x 1280 screenshot.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
scripted_run(4440)
string(REGEX MATCH "BuildConfim_Panel: construction of room ([0-9]+) started on slot ([0-9]+); resource [0-9]+: ([0-9]+) before, ([0-9]+) after" started "${log}")
if(NOT started)
  message(FATAL_ERROR "no construction was started from the confirmation screen")
endif()
set(room ${CMAKE_MATCH_1})
set(slot ${CMAKE_MATCH_2})
if(NOT room EQUAL 1)
  message(FATAL_ERROR "the logistics tab's first entry should be the canteen, got room ${room}")
endif()
if(NOT CMAKE_MATCH_3 EQUAL CMAKE_MATCH_4)
  message(FATAL_ERROR "starting a construction changed the balance: ${CMAKE_MATCH_3} -> ${CMAKE_MATCH_4}")
endif()
foreach(line
    "RoomUnderBuild_Panel: room ${room} on slot ${slot}, [0-9]+ s left"
    "BuildingItem: room ${room} built on slot ${slot}"
    "BuildingMain_Panel: room ${room} on ${slot} at \\(0, 1\\), view 1")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
if(NOT err MATCHES "screenshot .*5_dish.png")
  message(FATAL_ERROR "the last screenshot was not taken: ${err}")
endif()
check_script_shots(${WORK}/shots 1_build_select 2_build_confirm 3_room_under_build 4_room_detail 5_dish)
