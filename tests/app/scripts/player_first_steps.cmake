# The scripted player's first taps in the real Chapter_1 from a new game: the opening's shelter
# with its HUD; a tap on the pending plot clears it into its room's construction, which ends; a tap
# on the canteen opens its detail screen (the opening's cook at work) and the close button shuts it.
# Screenshots at each point.
include(${CMAKE_CURRENT_LIST_DIR}/script_shots.cmake)
prepare_shots_run(${INPUT} ${WORK})
execute_process(COMMAND ${SHELTER} --headless --frames 2220 --data-dir ${WORK}/data --log ${WORK}/run.log
                        --input ${WORK}/input.txt
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run exited ${rc}: ${err}")
endif()
file(READ ${WORK}/run.log log)
foreach(line "guide: room 1 stands on plot 33" "survivor RoleWorker_[0-9]+ hired at RL_3_3"
             "BuildingItem: room 9 built on slot 31" "BuildingMain_Panel: room 1 on 33 at \\(0, 1\\), view 1")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
check_script_shots(${WORK}/shots 1_shelter 2_first_build 3_construction_done 4_canteen 5_closed)
