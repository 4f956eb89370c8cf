# Drawing and scripted input of the shelter program.
# Headless screenshots: the loading page, then Chapter_1 after the boot.
add_test(NAME UICli.HeadlessScreenshot
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/ui_cli
          -DINPUT=${SHELTER_TEST_FIXTURES}/input/tap_door.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/ui_screenshot.cmake)
# A bad input script is refused with exit code 2.
add_test(NAME UICli.BadInputScript COMMAND ${CMAKE_COMMAND} -E env
  $<TARGET_FILE:shelter> --headless --frames 1 --input ${CMAKE_CURRENT_SOURCE_DIR}/app/ui.cmake)
set_tests_properties(UICli.BadInputScript PROPERTIES WILL_FAIL TRUE)
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME UICli.WindowScreenshotUnderXvfb COMMAND ${XVFB_RUN} -a -s "-screen 0 720x1280x24"
           $<TARGET_FILE:shelter> --frames 30 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/ui_window
           --screenshot ${CMAKE_CURRENT_BINARY_DIR}/ui_window/window.png)
  set_tests_properties(UICli.WindowScreenshotUnderXvfb PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/app/lsan.supp" TIMEOUT 120)
endif()
