# One `shelter --headless --days` run, shared by the day-run checks: a fresh WORK/data folder with
# the FIXTURE save as MainData.data (a new game without one), then the given days on the given
# seed with a log file. Leaves the log in `log` and the standard output (the closing "days N
# liveDay L" line) in `out`.
macro(days_run days seed)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/data)
  if(DEFINED FIXTURE)
    file(COPY_FILE ${FIXTURE} ${WORK}/data/MainData.data)
  endif()
  execute_process(COMMAND ${SHELTER} --headless --days ${days} --seed ${seed} --data-dir ${WORK}/data --log ${WORK}/run.log
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 280)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run failed (${rc}): ${out}")
  endif()
  file(READ ${WORK}/run.log log)
endmacro()
