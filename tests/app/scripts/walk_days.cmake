# Runs `shelter --headless --days 2` from FIXTURE and checks that survivors set off on routes and
# come in through doors to work, the canteen and their dorms, that the crew walks the paths to the
# wall posts and the night is won, and that no sampled position of a walking survivor lies off the
# paths (a straight walk across the plots and walls would).
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
days_run(2 7)
string(APPEND log "${out}")  # the closing "days N liveDay M" line goes to the standard output
foreach(want
    "survivor [A-Za-z_0-9]+ sets off RL_[0-9]_[0-9] -> RL_[0-9]_[0-9]"
    "survivor [A-Za-z_0-9]+ in RL_[0-9]_[0-9] by door [12] \\(out RL_[0-9]_[0-9]_Door[12]\\)"
    "worke_OnPath → working RL_[0-9]_[0-9]"
    "canteen RL_[0-9]_[0-9]: [A-Za-z_0-9]+ has eaten"
    "sleeps in bed [0-9]+"
    "CityWallMgr: [A-Za-z_0-9]+ walks the paths to wall post [0-9]"
    "CityWallMgr: [A-Za-z_0-9]+ at wall post [0-9]"
    "survivor walks day 1: legs [1-9][0-9]*, arrivals [1-9][0-9]*, failures 0, samples [1-9][0-9]*, off the paths 0"
    "liveDay [2-9]")
  if(NOT log MATCHES "${want}")
    message(FATAL_ERROR "the log shows no line like '${want}'")
  endif()
endforeach()
string(REGEX MATCHALL "off the paths [0-9]+" off "${log}")
foreach(o ${off})
  if(NOT o STREQUAL "off the paths 0")
    message(FATAL_ERROR "walking survivors left the paths: ${o}")
  endif()
endforeach()
