# One scripted run of the program on a fixture save, shared by the scripted flows: a fresh WORK
# folder with the save as MainData.data, the INPUT script with SHOTS pointing at WORK/shots, a
# headless run of the given frames. Leaves the run's log in `log` and its stderr in `err`.
macro(scripted_run frames)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/data ${WORK}/shots)
  file(COPY_FILE ${FIXTURE} ${WORK}/data/MainData.data)
  file(READ ${INPUT} script)
  string(REPLACE "SHOTS" "${WORK}/shots" script "${script}")
  file(WRITE ${WORK}/input.txt "${script}")
  execute_process(COMMAND ${SHELTER} --headless --frames ${frames} --data-dir ${WORK}/data --log ${WORK}/run.log
                          --input ${WORK}/input.txt
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 280)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run exited ${rc}: ${err}")
  endif()
  file(READ ${WORK}/run.log log)
endmacro()
