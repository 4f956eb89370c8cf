# The manager office's lock in the real chapter (tests/fixtures/input/office_lock_tap.txt): it
# stands locked while the manager hero is not owned, and a tap on it reaches its Click, which
# only logs.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
scripted_run(400)
if(log MATCHES "scripted input: no")
  message(FATAL_ERROR "the tap found nothing to tap")
endif()
if(NOT log MATCHES "ManagerOffice: the office stands locked \\(RoomLock4\\)")
  message(FATAL_ERROR "the office's lock was not shown")
endif()
if(NOT log MATCHES "\\[error\\] 解锁经理")
  message(FATAL_ERROR "the tap on the office's lock did not reach it")
endif()
check_script_shots(${WORK}/shots 1_office_lock)
