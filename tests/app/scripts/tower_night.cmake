# A crewed sentry gun fights its night in the real chapter: the towers' day save over `--days 2`
# (tests/fixtures/input/tower_night.txt). Its crew mans the gun, the gun fires on the crowd before
# the door, every shot takes its round from the Bullet stock, and the stock ends lower than it began;
# the lost night's tower advice leads to the gun's upgrade.
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
days_run(2 3)
require_log_lines("${log}" "Tower: plot 0 gun 1101 manned" "夜战开始 night=8" "Role_Battle: tower gun 1 fires at MonsterBase_")
if(NOT log MATCHES "ZombieAttack_StartFight_Panel: day 8 bosses [0-9]+ monsters [0-9]+ bullets ([0-9]+)/")
  message(FATAL_ERROR "the battle screen did not show the Bullet stock")
endif()
set(stock_before ${CMAKE_MATCH_1})
if(NOT log MATCHES "TowerMgr: night over, plot 0 tower 1101: ([0-9]+) shots, ([0-9]+) bullets from the stock \\(([0-9]+) left\\)")
  message(FATAL_ERROR "the gun's night has no figures")
endif()
set(shots ${CMAKE_MATCH_1})
set(spent ${CMAKE_MATCH_2})
set(stock_after ${CMAKE_MATCH_3})
# A sentry gun's shot costs one round.
if(shots LESS 20 OR NOT spent EQUAL shots)
  message(FATAL_ERROR "the gun fired ${shots} shots for ${spent} rounds")
endif()
if(NOT stock_after LESS stock_before)
  message(FATAL_ERROR "the Bullet stock did not fall: ${stock_before} -> ${stock_after}")
endif()
# The lost night's advice towards the towers opens the gun's screen with the finger on its upgrade.
require_log_lines("${log}" "ZombieAttack_Reward_Panel: lost day 8" "ZombieAttack_Reward_Panel: advice opens Tower_Main_Panel"
                  "ZombieAttack_Reward_Panel: the finger points at Tower_Main_Panel/GreenUpgradeBtn")
check_script_shots(${WORK}/shots 1_tower_day 2_tower_night 3_advice_tower)
