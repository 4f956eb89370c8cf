# Runs `shelter --headless --days 2` from FIXTURE and checks that the log shows diners queueing
# and eating, sleepers in beds, drinkers at the water room, a treatment and a bar visit, and no
# full-dormitory error. (The cooks' batches are shown by the survivors' day fixture's run.)
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
days_run(2 11)
foreach(want
    "RoomQueue: [A-Za-z_0-9]+ joins the line of RL_2_1 at place [0-9]+"
    "canteen RL_2_1: [A-Za-z_0-9]+ takes a portion of dish [1-3]"
    "canteen RL_2_1: [A-Za-z_0-9]+ has eaten"
    "dorm RL_2_[23]: [A-Za-z_0-9]+ sleeps in bed [0-9]+"
    "water RL_2_4: [A-Za-z_0-9]+ drinks"
    "medical RL_2_5: [A-Za-z_0-9]+ treated in bed [0-9]+"
    "bar RL_3_1: [A-Za-z_0-9]+ (drinks at seat [0-9]+|sings)")
  if(NOT log MATCHES "${want}")
    message(FATAL_ERROR "the log shows no line like '${want}'")
  endif()
endforeach()
if(log MATCHES "宿舍无空铺位")
  message(FATAL_ERROR "a survivor found no bed")
endif()
