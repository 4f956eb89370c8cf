# Runs a day of FIXTURE (the late game: one bar for 120 survivors, its stock made from water the
# shelter runs short of) and checks that guests set off for the bar only while it has a glass for
# them: nobody is sent home for want of a glass or a seat, the stock never goes below nothing,
# and the bar still serves.
include(${CMAKE_CURRENT_LIST_DIR}/days_run.cmake)
days_run(1 11)
if(NOT log MATCHES "bar RL_[0-9]_[0-9]: [A-Za-z_0-9]+ (drinks at seat [0-9]+|sings)")
  message(FATAL_ERROR "nobody had a drink at the bar")
endif()
string(REGEX MATCH "bar RL_[0-9]_[0-9]: no glass or seat for [A-Za-z_0-9]+" turnedAway "${log}")
if(turnedAway)
  message(FATAL_ERROR "a guest walked to a bar that had nothing for it: ${turnedAway}")
endif()
string(REGEX MATCH "bar RL_[0-9]_[0-9]: [^\n]*stock -[0-9]+/" below "${log}")
if(below)
  message(FATAL_ERROR "the bar served more glasses than it had: ${below}")
endif()
