# The wall hero in the real chapter (tests/fixtures/input/wall_hero_night.txt): on a late-game save
# made by make_fixture_save a quarter of an hour before midnight, the hero unlocked from the codex
# takes the door's hero seat while the night's battle begins, and fights from the seat: the hero
# slot's shooter fires at the crowd.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
make_late_fixture(--hour 23.75)
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)  # require_log_lines
scripted_run(5000)
if(NOT log MATCHES "hero 1099 deployed at the wall's hero seat ([0-9]+)")
  message(FATAL_ERROR "the wall hero did not take the hero seat")
endif()
set(seat ${CMAKE_MATCH_1})
require_log_lines("${log}" "夜战开始 night=42" "survivor HeroRole_1099 NONE → battle RL_Wall"
                  "Role_Battle: post ${seat} fires at MonsterBase_")
if(log MATCHES "战斗英雄开战失败")
  message(FATAL_ERROR "the wall hero could not start its battle")
endif()
check_script_shots(${WORK}/shots 1_wall_hero 2_reveal 3_hero_fights)
