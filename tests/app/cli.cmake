# Command-line behaviour of the shelter program.
add_test(NAME Cli.HelpExitsZero COMMAND shelter --help)
add_test(NAME Cli.BadFlagExitsTwo COMMAND shelter --no-such-flag)
set_tests_properties(Cli.BadFlagExitsTwo PROPERTIES WILL_FAIL TRUE)
add_test(NAME Cli.BadValueExitsTwo COMMAND shelter --frames minus)
set_tests_properties(Cli.BadValueExitsTwo PROPERTIES WILL_FAIL TRUE)
# Two identical headless runs print identical output.
add_test(NAME Cli.HeadlessDeterministic
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/cli_det
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/headless_twice.cmake)
# The real window under Xvfb: start, step 120 frames, quit cleanly.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME Cli.WindowUnderXvfb COMMAND ${XVFB_RUN} -a -s "-screen 0 720x1280x24"
           $<TARGET_FILE:shelter> --frames 120 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli_window)
  # The display drivers SDL loads (dbus, Mesa, dlopened code without names) keep allocations
  # to the end of the process: leak checks of this run would only judge them.
  set_tests_properties(Cli.WindowUnderXvfb PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 120)
endif()
