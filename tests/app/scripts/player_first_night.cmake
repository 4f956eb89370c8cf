# The scripted player's first night from a new game over `--days 2`: the opening's survivor on
# the wall holds night 2, nobody starves or dies, wood is made, and the run reaches live day 3.
# Screenshots of the first day, the evening, the dawn battle and the morning after.
include(${CMAKE_CURRENT_LIST_DIR}/script_shots.cmake)
prepare_shots_run(${INPUT} ${WORK})
execute_process(COMMAND ${SHELTER} --headless --days 2 --data-dir ${WORK}/data --log ${WORK}/run.log
                        --input ${WORK}/input.txt
                OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run exited ${rc}: ${err}")
endif()
if(NOT out MATCHES "days 2 liveDay 3 ")
  message(FATAL_ERROR "the first night was not won: ${out}")
endif()
file(READ ${WORK}/run.log log)
foreach(line "夜战开始 night=2" "夜战结束 胜利" "production day 2: out 1:[1-9]")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
foreach(bad "夜战结束 失败" "deaths [1-9]")
  if(log MATCHES "${bad}")
    message(FATAL_ERROR "the log has: ${bad}")
  endif()
endforeach()
check_script_shots(${WORK}/shots 1_first_day 2_evening 3_night_battle 4_first_morning)
