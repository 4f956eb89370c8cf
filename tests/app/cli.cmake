# Command-line behaviour of the shelter program.
add_test(NAME Cli.HelpExitsZero COMMAND shelter --help)
add_test(NAME Cli.BadFlagExitsTwo COMMAND shelter --no-such-flag)
set_tests_properties(Cli.BadFlagExitsTwo PROPERTIES WILL_FAIL TRUE)
add_test(NAME Cli.BadValueExitsTwo COMMAND shelter --frames minus)
set_tests_properties(Cli.BadValueExitsTwo PROPERTIES WILL_FAIL TRUE)
# Two identical headless runs print identical output.
shelter_app_test(Cli.HeadlessDeterministic headless_twice WORK cli_det)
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

# Bad values: exit 2, one short line naming the flag; a flag is never taken as a value.
set(_expect ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/expect_exit.sh)
function(shelter_cli_refuses name text)
  add_test(NAME Cli.Refuses.${name} COMMAND ${_expect} 2 "${text}" -- $<TARGET_FILE:shelter> ${ARGN}
           --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli_refuses)
endfunction()
shelter_cli_refuses(FramesTooLarge "--frames: '999999999999999999999999...' is not a whole number from 0 to 1000000000"
                    --headless --frames 9999999999999999999999999999999999999999)
shelter_cli_refuses(FramesHugeDouble "--frames: '1e400' is not a whole number" --headless --frames 1e400)
shelter_cli_refuses(FramesNegative "--frames: '-1' is not a whole number" --headless --frames -1)
shelter_cli_refuses(FramesAboveCap "from 0 to 1000000000" --headless --frames 1000000001)
shelter_cli_refuses(SeedAbove32Bits "--seed: '4294967296' is not a whole number from 0 to 4294967295"
                    --headless --seed 4294967296)
shelter_cli_refuses(DaysOverflow "--days: '2147483647' is not a whole number from 1 to 10000"
                    --headless --days 2147483647)
shelter_cli_refuses(DaysZero "--days: '0' is not a whole number from 1 to 10000" --headless --days 0)
shelter_cli_refuses(LogSwallowsNoFlag "--log needs a value" --log --headless --frames 1)
shelter_cli_refuses(FramesSwallowsNoFlag "--frames needs a value" --frames --headless)
shelter_cli_refuses(LastFlagWithoutValue "--screenshot needs a value" --headless --screenshot)
# The data folder option is last here: an empty one is refused, not read as the default folder.
add_test(NAME Cli.Refuses.EmptyDataDir COMMAND ${_expect} 2 "--data-dir needs a folder name"
         -- $<TARGET_FILE:shelter> --headless --frames 1 --data-dir "")

# SIGTERM, SIGINT and SIGHUP mid-run (headless): the quit save is written, the summary printed, exit 0.
add_test(NAME Cli.QuitSignalsSaveAndExitZero
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/quit_signals.sh $<TARGET_FILE:shelter>
                 ${CMAKE_CURRENT_BINARY_DIR}/cli_signals)
# The same for a long --days run: the main file then holds exactly the state its summary line hashes.
add_test(NAME Cli.DaysQuitSignalsSaveAndExitZero
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/quit_signals.sh $<TARGET_FILE:shelter>
                 ${CMAKE_CURRENT_BINARY_DIR}/cli_signals days)
set_tests_properties(Cli.QuitSignalsSaveAndExitZero Cli.DaysQuitSignalsSaveAndExitZero PROPERTIES TIMEOUT 300)
# A day run reading authored tables goes through the same start-up checks: a folder that is not
# there, or one without the tables, is one message and exit 3.
add_test(NAME Cli.DaysWithAMissingTablesDirRefuses
         COMMAND env SHELTER_TABLES_DIR=${CMAKE_CURRENT_BINARY_DIR}/no-such-tables ${_expect} 3
                 "The table folder ${CMAKE_CURRENT_BINARY_DIR}/no-such-tables (SHELTER_TABLES_DIR) cannot be read (no such folder)"
                 -- $<TARGET_FILE:shelter> --headless --days 1 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli_days_tables)
add_test(NAME Cli.DaysWithATablesDirWithoutTablesRefuses
         COMMAND env SHELTER_TABLES_DIR=${CMAKE_CURRENT_SOURCE_DIR}/app/scripts ${_expect} 3
                 "The shelter cannot start: its configuration tables are damaged."
                 -- $<TARGET_FILE:shelter> --headless --days 1 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli_days_tables)
set_tests_properties(Cli.DaysWithAMissingTablesDirRefuses PROPERTIES ENVIRONMENT "EXPECT_MAX_LINE=300")
# A data folder that cannot be written (here a file): the player is told once, the run exits 4.
add_test(NAME Cli.UnwritableDataDirIsToldAndExitsFour
         COMMAND ${_expect} 4 "Progress cannot be saved: the folder ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt cannot be written"
                 -- $<TARGET_FILE:shelter> --headless --frames 5 --data-dir ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
set_tests_properties(Cli.UnwritableDataDirIsToldAndExitsFour PROPERTIES ENVIRONMENT "EXPECT_MAX_LINE=600")

# No display: the window run says so and exits 1 instead of running invisibly on SDL's fallback.
add_test(NAME Cli.WindowWithoutDisplayRefuses
         COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${_expect} 1 "no display available"
                 -- $<TARGET_FILE:shelter> --frames 1 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli_nodisplay)
# The offscreen driver asked for by name runs the window path; every SDL object goes before SDL_Quit.
add_test(NAME Cli.WindowOnTheOffscreenDriverExitsCleanly
         COMMAND env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen $<TARGET_FILE:shelter> --frames 30
                 --screenshot ${CMAKE_CURRENT_BINARY_DIR}/cli_offscreen/last.png
                 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli_offscreen)
set_tests_properties(Cli.WindowWithoutDisplayRefuses Cli.WindowOnTheOffscreenDriverExitsCleanly PROPERTIES
                     ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 120)
# What a headless run leaves out of memory: the libraries only a window's sound or SDL_image need.
# The sanitizer build links every library the engine names (its link drops no unused library), so
# the check holds for the debug and release programs only.
if(NOT SHELTER_SANITIZE)
  shelter_app_test(Cli.HeadlessRunLoadsNoMixerImageOrSslLibrary loaded_libraries WORK cli_libs)
endif()
