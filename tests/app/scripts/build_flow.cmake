# The build flow in the real Chapter_1 (tests/fixtures/input/build_flow.txt): from the mid-game save
# a scripted run taps an ordinary plot, a list entry and the confirmation, opens the construction
# screen, waits for the finish and opens the room and its dish choice. The log must show the
# construction with the balance unchanged, the construction screen, the finished room and its
# detail screen; every screen leaves a 720 x 1280 screenshot.
include(${CMAKE_CURRENT_LIST_DIR}/script_shots.cmake)
prepare_shots_run(${INPUT} ${WORK})
file(COPY_FILE ${FIXTURE} ${WORK}/data/MainData.data)
execute_process(COMMAND ${SHELTER} --headless --frames 4440 --data-dir ${WORK}/data --log ${WORK}/run.log
                        --input ${WORK}/input.txt
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run exited ${rc}: ${err}")
endif()
file(READ ${WORK}/run.log log)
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
