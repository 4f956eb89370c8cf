# Runs the scripted screens flow (tests/fixtures/input/screens_flow.txt) on a late-game save made
# by make_fixture_save and checks the log and the screenshots: the manager's office stands locked,
# the level labels spawn during the drag, a room row's "-" and "+" dismiss and hire, the room
# detail shows its hero and a step's upgrade plays its burst, and the wall hero unlocked from the
# codex takes the door's hero seat.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
make_late_fixture()
scripted_run(1920)
foreach(line
    "ManagerOffice: the office stands locked \\(RoomLock4\\)"
    "LongDisUiCtrl: level label [0-9]+ at L"
    "BuildingMgr.DismissEmployee: [A-Za-z_0-9]+ from RL_1_1"
    "BuildingMgr.AddEmployee: [A-Za-z_0-9]+ into RL_1_1"
    "room detail hero animation: animation"
    "BuildingMain_Panel: room [0-9]+ on [0-9]+"
    "room detail: upgraded to"
    "room detail: the upgrade burst plays over step [1-4]"
    "HeroDataPanel: hero 1099 \\(preview\\)"
    "hero 1099 deployed at the wall's hero seat"
    "new hero revealed: 1099")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
if(log MATCHES "骨骼动画加载失败")
  message(FATAL_ERROR "a hero skeleton did not load")
endif()
check_script_shots(${WORK}/shots 1_hud 2_labels 3_people 4_people_staffed 5_room 5a_upgrade 6_wall_hero 7_reveal)
