# Runs `shelter --headless --days 2` on a new game and checks the first night's battle in its log:
# the opening leaves one survivor on the wall, who holds the night after it.
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
days_run(2 1)
foreach(want IN ITEMS "PathColMgr: 31 plots with door points, 7 spawn routes" "MonsterMgr: night 2 waves="
                      "DoorMonsterStand: slot row 0" "CityWall_Door: struck for" "Role_Battle: post 0 fires at"
                      "夜战结束 胜利")
  string(FIND "${log}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log lacks \"${want}\"")
  endif()
endforeach()
foreach(bad IN ITEMS "cannot reach the door" "未配置 MonsterSpawnRoute" "CityWall_Door: the door fell")
  string(FIND "${log}" "${bad}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the log has \"${bad}\"")
  endif()
endforeach()
if(NOT out MATCHES "liveDay 3 ")
  message(FATAL_ERROR "the opening ends on live day 2 and a won night counts a day: ${out}")
endif()
