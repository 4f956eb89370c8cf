# Runs shelter headless twice with the same seed in fresh data folders and compares stdout.
file(REMOVE_RECURSE ${WORK})
foreach(i 1 2)
  execute_process(COMMAND ${SHELTER} --headless --frames 600 --seed 1 --data-dir ${WORK}/d${i}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out${i} ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${i} exited ${rc}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "headless runs differ:\n${out1}\n---\n${out2}")
endif()
message(STATUS "identical output:\n${out1}")
