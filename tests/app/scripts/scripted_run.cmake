# One scripted run of the program, shared by the scripted flows: a fresh WORK folder with the
# FIXTURE save as MainData.data (a new game without one), the INPUT script with SHOTS pointing at
# WORK/shots, a headless run of the given frames. Leaves the run's log in `log` and its stderr in `err`.
include(${CMAKE_CURRENT_LIST_DIR}/script_shots.cmake)
macro(scripted_run frames)
  prepare_shots_run(${INPUT} ${WORK})
  if(DEFINED FIXTURE)
    file(COPY_FILE ${FIXTURE} ${WORK}/data/MainData.data)
  endif()
  execute_process(COMMAND ${SHELTER} --headless --frames ${frames} --data-dir ${WORK}/data --log ${WORK}/run.log
                          --input ${WORK}/input.txt
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 280)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run exited ${rc}: ${err}")
  endif()
  file(READ ${WORK}/run.log log)
endmacro()

# The late-game fixture save made fresh from TABLES by MAKE_FIXTURE (further make_fixture_save
# options, e.g. `--hour 23.75`, in ARGN); sets FIXTURE to it.
macro(make_late_fixture)
  file(REMOVE_RECURSE ${WORK}_fixture)
  file(MAKE_DIRECTORY ${WORK}_fixture)
  execute_process(COMMAND ${MAKE_FIXTURE} --tables ${TABLES} --kind late ${ARGN} --out ${WORK}_fixture/late.data
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "make_fixture_save failed (${rc}): ${out} ${err}")
  endif()
  set(FIXTURE ${WORK}_fixture/late.data)
endmacro()
