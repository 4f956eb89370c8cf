# Runs the scripted people, room-view and zoom flow (tests/fixtures/input/people_rooms_zoom.txt) on
# a late-game save made by make_fixture_save and checks the log and the screenshots: the people
# screen shows each of its tabs, each tapped room opens its kind's view, the zoom leaves the
# zoomed-out markers for the near band and comes back to them, and a hero short of experience
# buys the missing amount and levels up.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
make_late_fixture()
scripted_run(2230)
foreach(line
    "Manager_Panel: tab 2"
    "Manager_Panel: tab 1"
    "Manager_Panel: tab 0"
    "BuildingMain_Panel: room 20 on 11 at \\([0-9], [0-9]\\), view 2"
    "BuildingMain_Panel: room 21 on 12 at \\([0-9], [0-9]\\), view 5"
    "BuildingMain_Panel: room 3 on 43 at \\([0-9], [0-9]\\), view 4"
    "BuildingMain_Panel: room 2 on 32 at \\([0-9], [0-9]\\), view 3"
    "zoomed-out markers off.*zoomed-out markers on"
    "Hero_Exp_Purchase_Panel: [0-9]+ experience missing, [0-9]+ diamonds"
    "Hero_Exp_Purchase_Panel: [0-9]+ experience bought for [0-9]+ diamonds")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
# The level-up after the purchase, looked for in the log after it (a pattern spanning the lines
# between backtracks for minutes on a full shelter's log).
string(REGEX MATCH "Hero_Exp_Purchase_Panel: [0-9]+ experience bought for [0-9]+ diamonds" bought "${log}")
string(FIND "${log}" "${bought}" at)
string(SUBSTRING "${log}" ${at} -1 after)
if(NOT after MATCHES "hero [0-9]+ levelled up to")
  message(FATAL_ERROR "the log lacks a hero levelled up after the experience purchase")
endif()
if(log MATCHES "scripted input: no")
  message(FATAL_ERROR "a scripted tap found nothing to tap")
endif()
check_script_shots(${WORK}/shots 1_resources 2_satisfaction 3_people_info 4_armoury 5_garage 6_infirmary 7_dormitory
                   8_near 9_far 10_exp_purchase 11_levelled)
