# Runs `shelter --headless --days 2` from FIXTURE (the produce save) with a log file and checks the
# producing rooms' lines.
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
days_run(2 11)
foreach(want
    "\\[WeaponRoomBulletCap\\] StopWeaponWorkersAtBulletCap roomCount=1"
    "\\[WeaponRoomBulletCap\\] EnterBulletCapWait currentBullet=[0-9]+ maxBullet=[0-9]+ space=0"
    "farm on slot 25: field 0 grown"
    "garage: car 0 parked at bay 0, 2 crew out"
    "garage: car 0 reward button shown"
    "garage: car 1 -> 4"
    "garage: car 1 parked at bay 1, 2 crew out")
  if(NOT log MATCHES "${want}")
    message(FATAL_ERROR "the run's log lacks \"${want}\"")
  endif()
endforeach()
