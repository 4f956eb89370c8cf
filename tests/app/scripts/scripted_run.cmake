# One scripted run of the program on a fixture save, shared by the scripted flows: a fresh WORK
# folder with the save as MainData.data, the INPUT script with SHOTS pointing at WORK/shots, a
# headless run of the given frames. Leaves the run's log in `log` and its stderr in `err`.
include(${CMAKE_CURRENT_LIST_DIR}/script_shots.cmake)
macro(scripted_run frames)
  prepare_shots_run(${INPUT} ${WORK})
  file(COPY_FILE ${FIXTURE} ${WORK}/data/MainData.data)
  execute_process(COMMAND ${SHELTER} --headless --frames ${frames} --data-dir ${WORK}/data --log ${WORK}/run.log
                          --input ${WORK}/input.txt
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 280)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run exited ${rc}: ${err}")
  endif()
  file(READ ${WORK}/run.log log)
endmacro()
