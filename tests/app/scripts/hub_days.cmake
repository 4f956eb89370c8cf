# Runs `shelter --headless --days 2` from FIXTURE (a save whose rooms have workers) with a log
# file and checks one figures line per day: "production day N: out <id>:<rate> ... | use <id>:<rate> ... | faces food F water W
# electricity E" with faces 0 (good), 1 (tight) or 2 (short).
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
days_run(2 11)
file(STRINGS ${WORK}/run.log lines REGEX "production day")
list(LENGTH lines n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "expected one figures line per day, got ${n}: ${lines}")
endif()
set(rate " [0-9]+:-?[0-9]+\\.[0-9][0-9]")
foreach(l IN LISTS lines)
  # Staffed rooms produce: at least one output rate each day.
  if(NOT l MATCHES "production day [0-9]+: out(${rate})+ \\| use(${rate})* \\| faces food [0-2] water [0-2] electricity [0-2]$")
    message(FATAL_ERROR "unexpected figures line: ${l}")
  endif()
endforeach()
# The day run's screens read their texts from the loaded languages, as the window's do.
string(FIND "${log}" "多语言未加载" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the day run read a text before the languages were loaded")
endif()
