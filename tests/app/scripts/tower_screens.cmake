# The tower and wall screens in the real chapter by scripted taps (tests/fixtures/input/
# tower_screens.txt) on the towers' day save: the door opens the wall screen, the sentry gun the
# tower screen, and its upgrade takes exactly the level's costs from the stock.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
scripted_run(820)
require_log_lines("${log}" "Wall_Main_Panel: wall level 3, day 8" "Tower_Main_Panel: tower 1101 level 1 on plot 0, crew 1/1"
                  "Tower_Main_Panel: tower 1101 upgraded to level 2")
# "upgrade paid <id> x<n> (<before> left before), ...; <id> now <after>; ..."
if(NOT log MATCHES "upgrade paid ([^\n]*)")
  message(FATAL_ERROR "the upgrade logged no payment")
endif()
set(paid "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "([0-9]+) x([0-9]+) \\(([0-9]+) left before\\)" costs "${paid}")
if(costs STREQUAL "")
  message(FATAL_ERROR "the upgrade paid nothing: ${paid}")
endif()
foreach(cost IN LISTS costs)
  string(REGEX MATCH "([0-9]+) x([0-9]+) \\(([0-9]+) left before\\)" _ "${cost}")
  set(id ${CMAKE_MATCH_1})
  math(EXPR expect "${CMAKE_MATCH_3} - ${CMAKE_MATCH_2}")
  if(NOT paid MATCHES "; ${id} now ${expect}(;|$)")
    message(FATAL_ERROR "resource ${id} should stand at ${expect} after the upgrade: ${paid}")
  endif()
endforeach()
check_script_shots(${WORK}/shots 1_wall 2_tower 3_upgraded)
