# Starts `shelter --headless --frames 1200` from the late-game FIXTURE and checks the shelter it
# builds in its log: lands, wall, rooms, towers, survivors and heroes, as the fixture tool made them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(COPY_FILE ${FIXTURE} ${WORK}/data/MainData.data)
execute_process(COMMAND ${SHELTER} --headless --frames 1200 --seed 5 --data-dir ${WORK}/data --log ${WORK}/run.log
                        --screenshot ${WORK}/late_game.png
                OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run failed (${rc}): ${out}")
endif()
file(READ ${WORK}/run.log log)
foreach(want IN ITEMS
    "ChapterSceneCol: the chapter has begun (lands open 7, wall level 7)"
    "BuildingMgr: 31 slots, 25 rooms, 1 under construction"
    "TowerMgr: 4 plots, 4 towers"
    "RolePreloadMgr: warming 120 survivors"
    " back in the shelter, 120 beds"
    "hero 1003 deployed in room 1 ")
  string(FIND "${log}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log lacks \"${want}\"")
  endif()
endforeach()
string(REGEX MATCHALL "hero [0-9]+ deployed in room" deployed "${log}")
list(LENGTH deployed heroes)
if(NOT heroes EQUAL 8)
  message(FATAL_ERROR "8 heroes should be deployed, ${heroes} were: ${deployed}")
endif()
if(log MATCHES "英雄生成失败")
  message(FATAL_ERROR "a hero failed to spawn")
endif()
