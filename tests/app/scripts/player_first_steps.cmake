# The scripted player's first taps in the real Chapter_1 from a new game: the opening's shelter
# with its HUD; a tap on the pending plot clears it into its room's construction, which ends; a tap
# on the canteen opens its detail screen (the opening's cook at work) and the close button shuts it.
# Screenshots at each point.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
scripted_run(2220)
foreach(line "guide: room 1 stands on plot 33" "survivor RoleWorker_[0-9]+ hired at RL_3_3"
             "BuildingItem: room 9 built on slot 31" "BuildingMain_Panel: room 1 on 33 at \\(0, 1\\), view 1")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
check_script_shots(${WORK}/shots 1_shelter 2_first_build 3_construction_done 4_canteen 5_closed)
