# Runs the scripted build-condition flow (tests/fixtures/input/build_condition.txt) on the
# mid-game save and checks the log and the screenshots: the unmet kind opens its conditions, and
# the go-to points the guide hand at the asked room's build list entry.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
scripted_run(930)
if(NOT log MATCHES "guide finger: build list entry 10 ")
  message(FATAL_ERROR "the log lacks the hand on the vegetable farm's entry")
endif()
if(log MATCHES "scripted input: no")
  message(FATAL_ERROR "a scripted tap found nothing to tap")
endif()
check_script_shots(${WORK}/shots 1_conditions 2_hand_on_entry)
