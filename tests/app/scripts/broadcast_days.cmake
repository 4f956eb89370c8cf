# Runs `shelter --headless --days 2` from the broadcast day save (12 beds, 9 survivors, a broadcast
# room on slot 32) and follows one recruit: the cycle that ends while a bed is free brings it, it
# walks in from the gate, the base gives it that bed, and it sleeps there at dawn. The cycles after
# it find no free bed and wait. On the second morning a wall crew member sent to the canteen on
# its way to its post walks from the road, never straight across the plots, and no walk fails
# (a newcomer hired at the gate on its way to its bed takes the newer walk).
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
days_run(2 7)
string(FIND "${log}" "broadcast 32: a recruiting cycle ends, 1 of 1 recruits come" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no recruiting cycle of the broadcast room brought its recruit")
endif()
string(SUBSTRING "${log}" ${at} -1 after)
if(NOT after MATCHES "survivor (RoleWorker_[0-9]+) sets off RL_DOOR -> the gate")
  message(FATAL_ERROR "the recruit does not walk in from the gate")
endif()
set(who ${CMAKE_MATCH_1})
if(NOT after MATCHES "BuildingMgr.NewRoleSetDorm: ${who} gets a bed in (RL_[0-9]_[0-9])")
  message(FATAL_ERROR "the recruit ${who} gets no bed")
endif()
set(dorm ${CMAKE_MATCH_1})
require_log_lines("${after}" "dorm ${dorm}: ${who} sleeps in bed"
                  "SurvivorArrivalMgr.TryAddSurvivorSlotReserve: 空位不足 context=guangBoWorkOverNextCd roomLayout=32")
if(log MATCHES "survivorWalkInInFlightCount 负数|预约扣成负数")
  message(FATAL_ERROR "the arrival counts went below zero")
endif()
if(log MATCHES "off the paths at")
  message(FATAL_ERROR "a walking survivor left the paths")
endif()
if(NOT log MATCHES "survivor walks day 1: legs [0-9]+, arrivals [0-9]+, failures 0,")
  message(FATAL_ERROR "a walk failed on the first day")
endif()
