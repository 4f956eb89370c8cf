# The wall screen by a world tap on the door (tests/fixtures/input/tap_door.txt), from the
# new-game save (the opening's shelter): the tap must reach the door's pick box, not the battle's range trigger that
# covers the ground around it, and the screen must show tonight's monsters with their head art.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
scripted_run(560)
if(NOT log MATCHES "Wall_Main_Panel: wall level [0-9]+, day [0-9]+, [1-9][0-9]* kinds tonight")
  message(FATAL_ERROR "the tap on the door did not open the wall screen")
endif()
if(log MATCHES "missing sprite MonsterHead_")
  message(FATAL_ERROR "the wall screen drew a monster without its head art")
endif()
check_script_shots(${WORK}/shots 1_wall)
