# One `shelter --headless --days` run, shared by the day-run checks: a fresh WORK/data folder with
# the FIXTURE save as MainData.data (a new game without one), then the given days on the given
# seed with a log file; with INPUT, that script (SHOTS replaced by WORK/shots) is fed to the run.
# Leaves the log in `log` and the standard output (the closing "days N liveDay L" line) in `out`.
include(${CMAKE_CURRENT_LIST_DIR}/script_shots.cmake)
macro(days_run days seed)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/data)
  set(_input_args)
  if(DEFINED INPUT)
    prepare_shots_run(${INPUT} ${WORK})
    set(_input_args --input ${WORK}/input.txt)
  endif()
  if(DEFINED FIXTURE)
    file(COPY_FILE ${FIXTURE} ${WORK}/data/MainData.data)
  endif()
  execute_process(COMMAND ${SHELTER} --headless --days ${days} --seed ${seed} --data-dir ${WORK}/data --log ${WORK}/run.log
                          ${_input_args}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 280)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run failed (${rc}): ${out}")
  endif()
  file(READ ${WORK}/run.log log)
endmacro()

# Fails unless the run's log holds every given line (as plain text).
function(require_log_lines log)
  foreach(want IN LISTS ARGN)
    string(FIND "${log}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the log lacks \"${want}\"")
    endif()
  endforeach()
endfunction()
