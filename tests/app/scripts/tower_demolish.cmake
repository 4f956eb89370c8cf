# A tower demolished from its screen in the real chapter by scripted taps (tests/fixtures/input/
# tower_demolish.txt) on the towers' day save: the tower screen's delete button opens the
# demolition screen for that tower, and its confirmation takes the tower down.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
scripted_run(900)
require_log_lines("${log}" "Tower_Main_Panel: tower 1101 level 1 on plot 0, crew 1/1"
                  "BuildingMain_Delete_Panel: tower 1101 on plot 0 demolished")
check_script_shots(${WORK}/shots 1_tower 2_demolish 3_demolished)
