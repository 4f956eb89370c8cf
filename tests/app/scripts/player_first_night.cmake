# The scripted player's first night from a new game over `--days 2`: it clears the pending plot by
# a tap (the first build, finished by the evening); the opening's survivor on the wall holds night
# 2, nobody starves or dies, wood is made, and the run reaches live day 3. The same run twice
# prints the same summary line. Screenshots at each point.
include(${CMAKE_CURRENT_LIST_DIR}/script_shots.cmake)
prepare_shots_run(${INPUT} ${WORK})
execute_process(COMMAND ${SHELTER} --headless --days 2 --data-dir ${WORK}/data --log ${WORK}/run.log
                        --input ${WORK}/input.txt
                OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run exited ${rc}: ${err}")
endif()
check_script_shots(${WORK}/shots 1_first_day 2_first_build 3_construction_done 4_evening 5_night_battle 6_first_morning)
file(RENAME ${WORK}/run.log ${WORK}/first.log)
file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(COMMAND ${SHELTER} --headless --days 2 --data-dir ${WORK}/data --log ${WORK}/run.log
                        --input ${WORK}/input.txt
                OUTPUT_VARIABLE again RESULT_VARIABLE rc ERROR_QUIET TIMEOUT 280)
if(NOT again STREQUAL out)
  message(FATAL_ERROR "the same run printed two summaries: ${out} / ${again}")
endif()
if(NOT out MATCHES "days 2 liveDay 3 ")
  message(FATAL_ERROR "the first night was not won: ${out}")
endif()
file(READ ${WORK}/run.log log)
foreach(line "BuildingItem: room 9 built on slot 31" "夜战开始 night=2" "夜战结束 胜利" "production day 2: out 1:[1-9]")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
foreach(bad "夜战结束 失败" "deaths [1-9]")
  if(log MATCHES "${bad}")
    message(FATAL_ERROR "the log has: ${bad}")
  endif()
endforeach()
