# Drawing and scripted input of the shelter program.
# Headless screenshot: a 720 x 1280 PNG of the demo screens.
shelter_app_test(UICli.HeadlessScreenshot ui_screenshot WORK ui_cli
  INPUT ${SHELTER_TEST_FIXTURES}/input/close_dialog.txt)
# A bad input script is refused with exit code 2.
add_test(NAME UICli.BadInputScript COMMAND ${CMAKE_COMMAND} -E env
  $<TARGET_FILE:shelter> --headless --frames 1 --input ${CMAKE_CURRENT_SOURCE_DIR}/app/ui.cmake)
set_tests_properties(UICli.BadInputScript PROPERTIES WILL_FAIL TRUE)
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME UICli.WindowScreenshotUnderXvfb COMMAND ${XVFB_RUN} -a -s "-screen 0 720x1280x24"
           $<TARGET_FILE:shelter> --frames 30 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/ui_window
           --screenshot ${CMAKE_CURRENT_BINARY_DIR}/ui_window/window.png)
  # The display libraries SDL loads keep allocations to the end (dbus, Mesa): not ours to check.
  set_tests_properties(UICli.WindowScreenshotUnderXvfb PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 120)
endif()
# The build flow in the real chapter: build list, confirmation, construction screen, the finished
# room's detail screen and its dishes, each with a screenshot of the scripted input.
shelter_app_test(UICli.BuildFlowInTheRealChapter build_flow WORK build_flow
  FIXTURE ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/replay/mid_game.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/build_flow.txt)
# screens: the HUD, the level labels, the people screen's worker buttons, a room detail with its
# hero and the wall hero's unlock in the real chapter, on a late-game save made at test time.
shelter_app_test(UICli.ScreensInTheRealChapter screens_flow WORK screens_flow MAKE_FIXTURE
  INPUT ${SHELTER_TEST_FIXTURES}/input/screens_flow.txt)
# screens: the people screen's three tabs from the top bar, the room detail's armoury, garage,
# infirmary and dormitory views by world taps, and the zoom bands, on the late-game save.
shelter_app_test(UICli.PeopleTabsRoomViewsAndZoomInTheRealChapter people_rooms_zoom
  WORK people_rooms_zoom MAKE_FIXTURE INPUT ${SHELTER_TEST_FIXTURES}/input/people_rooms_zoom.txt)
# screens: an unmet build condition's go-to in the real chapter points the hand at the asked
# room's entry in the build list.
shelter_app_test(UICli.BuildConditionGoToInTheRealChapter build_condition WORK build_condition
  FIXTURE ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/replay/mid_game.data
  INPUT ${SHELTER_TEST_FIXTURES}/input/build_condition.txt)
