# The scripted player's ten nights from a new game (tests/fixtures/input/player_ten_nights.txt):
# only taps on the real screens build the plan of docs/CONTENT.md (land 2 and its dormitory,
# upgraded and advanced, a worker freed from the lumber yard and posted on the wall, the water
# boiler on land 3's pending plot, the newcomers posted, the wall upgraded every morning, land 4
# and a farm on it from day 6). DAYS 10 (scripts/test, release program): every night from 2 to 10 is
# won and the run reaches live day 11, nobody dies, wood is made every day, every night's reward
# is paid, the run ends with more wood and bullets than it began with and the last day makes at least
# the vegetables, meals and water it uses; the summary line is
# pinned in GOLDEN (with SHELTER_UPDATE_GOLDEN=1 it is written instead). DAYS 2 (ctest, debug and sanitizer builds): the same script's first night is won.
# Either way the same run twice prints the same summary, and the screenshots taken are checked.
include(${CMAKE_CURRENT_LIST_DIR}/script_shots.cmake)
if(NOT DAYS)
  set(DAYS 10)
endif()
prepare_shots_run(${INPUT} ${WORK})
function(run_days data log result)
  execute_process(COMMAND ${SHELTER} --headless --days ${DAYS} --data-dir ${data} --log ${log} --input ${WORK}/input.txt
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_FILE ${WORK}/stderr.log TIMEOUT 1500)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run exited ${rc}: ${out}\nsee ${WORK}/stderr.log")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()
run_days(${WORK}/data ${WORK}/first.log out)

# The screenshots the run reached, in the order they were taken.
set(shots 1_first_day 2_first_build 3_construction_done 4_first_battle 5_first_morning wall_day03)
if(DAYS GREATER_EQUAL 10)
  list(APPEND shots wall_day04 wall_day05 wall_day06 farm_build farm_staffed wall_day07 wall_day08 wall_day09 wall_day10
       6_day10)
endif()
check_script_shots(${WORK}/shots ${shots})

file(REMOVE_RECURSE ${WORK}/again)
file(MAKE_DIRECTORY ${WORK}/again)
run_days(${WORK}/again ${WORK}/again.log again)
if(NOT again STREQUAL out)
  message(FATAL_ERROR "the same run printed two summaries: ${out} / ${again}")
endif()

math(EXPR live "${DAYS} + 1")
if(NOT out MATCHES "^days ${DAYS} liveDay ${live} ")
  message(FATAL_ERROR "not every night was won: ${out}")
endif()

file(READ ${WORK}/first.log log)
foreach(line "LandUnllockMgr: land 2 opened" "BuildingItem: room 2 built on slot 25"
             "BuildingMgr.DismissEmployee: RoleWorker_[0-9]+ from RL_3_4"
             "BuildingMgr.AddEmployee: RoleWorker_[0-9]+ into RL_Wall, tip 0"
             "survivor RoleWorker_[0-9]+ arrived, bed in RL_2_5" "Wall_Main_Panel: wall upgraded to level 3"
             "BuildingItem: room 9 built on slot 31" "room detail: upgraded to [(]0, 4[)]"
             "BuildingMgr.AddEmployee: RoleWorker_[0-9]+ into RL_3_1")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
foreach(bad "夜战结束 失败" "deaths [1-9]" "scripted input: no widget" "scripted input: no world object")
  if(log MATCHES "${bad}")
    message(FATAL_ERROR "the log has: ${bad}")
  endif()
endforeach()
# Every night from 2 on is won and rewarded, and every day makes wood.
math(EXPR nights "${DAYS} - 1")
foreach(pattern "夜战结束 胜利" "ZombieAttack_Reward_Panel: stage reward paid" "production day [0-9]+: out 1:[1-9]")
  string(REGEX MATCHALL "${pattern}" found "${log}")
  list(LENGTH found n)
  if(n LESS nights)
    message(FATAL_ERROR "${n} times \"${pattern}\" in the log, ${nights} expected")
  endif()
endforeach()

# Resources grew: the run ends with more wood and more bullets than the opening left it.
foreach(when start end)
  if(NOT log MATCHES "days run: stock at the ${when}: 1:([0-9]+) [^\n]* 15:([0-9]+)")
    message(FATAL_ERROR "the log lacks the stock at the ${when}")
  endif()
  set(wood_${when} ${CMAKE_MATCH_1})
  set(bullets_${when} ${CMAKE_MATCH_2})
endforeach()
if(NOT wood_end GREATER wood_start OR NOT bullets_end GREATER bullets_start)
  message(FATAL_ERROR "the stock did not grow: wood ${wood_start} -> ${wood_end}, bullets ${bullets_start} -> ${bullets_end}")
endif()
message(STATUS "wood ${wood_start} -> ${wood_end}, bullets ${bullets_start} -> ${bullets_end}")

if(DAYS GREATER_EQUAL 10)
  # By the last mornings nobody is free: "+" shows the tip, and the wall has reached level 9.
  # The farm stands on land 4 and is worked.
  foreach(line "没有可派遣的员工" "Wall_Main_Panel: wall upgraded to level 9" "LandUnllockMgr: land 4 opened"
               "BuildingItem: room 10 built on slot 41" "BuildingMgr.AddEmployee: RoleWorker_[0-9]+ into RL_4_1")
    if(NOT log MATCHES "${line}")
      message(FATAL_ERROR "the log lacks: ${line}")
    endif()
  endforeach()
  # The shelter feeds itself: over the last day the vegetables, meals and water did not fall
  # (the farm and the water boiler make at least what the canteen and the drinkers use), and
  # that day's production made vegetables and water.
  math(EXPR before "${DAYS} - 1")
  foreach(day ${before} ${DAYS})
    if(NOT log MATCHES "days run: stock after day ${day}: 1:[0-9]+ 2:[0-9]+ 3:[0-9]+ 4:[0-9]+ 5:[0-9]+ 6:[0-9]+ 7:([0-9]+) 8:[0-9]+ 9:([0-9]+) 10:([0-9]+) ")
      message(FATAL_ERROR "the log lacks the stock after day ${day}")
    endif()
    set(food_${day} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
  endforeach()
  separate_arguments(was UNIX_COMMAND "${food_${before}}")
  separate_arguments(now UNIX_COMMAND "${food_${DAYS}}")
  foreach(k 0 1 2)
    list(GET was ${k} a)
    list(GET now ${k} b)
    if(b LESS a)
      message(FATAL_ERROR "the last day used more than it made (vegetables, meals, water): ${food_${before}} -> ${food_${DAYS}}")
    endif()
  endforeach()
  math(EXPR lastLive "${DAYS} + 1")
  if(NOT log MATCHES "production day ${lastLive}: out [^|]* 7:[1-9][^|]* 10:[1-9]")
    message(FATAL_ERROR "the last day made no vegetables or no water")
  endif()
  message(STATUS "vegetables, meals, water over the last day: ${food_${before}} -> ${food_${DAYS}}")
  string(STRIP "${out}" summary)
  if("$ENV{SHELTER_UPDATE_GOLDEN}" STREQUAL "1")
    file(WRITE ${GOLDEN} "# The scripted player's ten nights (tests/app/scripts/player_ten_nights.cmake, run by scripts/test\n"
                         "# with the release program). Renewed by scripts/update_golden; say why in the commit.\n${summary}\n")
    message(STATUS "wrote ${GOLDEN}: ${summary}")
  else()
    file(STRINGS ${GOLDEN} pinned REGEX "^days ")
    if(NOT pinned STREQUAL summary)
      message(FATAL_ERROR "the ten nights' summary changed: ${summary} (pinned: ${pinned}); renew with scripts/update_golden if meant")
    endif()
  endif()
endif()
