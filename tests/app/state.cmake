# The game state through the program: a headless run leaves both save files, and the next run
# loads the main file it left.
add_test(NAME StateApp.HeadlessRunLeavesLoadableSaves
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/state_app
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/state_saves.cmake)
# A save from a later version whose chapter has no scene here is set aside, and the run goes on in Chapter_1.
add_test(NAME StateApp.SaveInAChapterWithoutASceneIsSetAside
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DMAKE_FIXTURE=$<TARGET_FILE:make_fixture_save>
          -DTABLES=${PROJECT_SOURCE_DIR}/content/tables -DWORK=${CMAKE_CURRENT_BINARY_DIR}/state_later_chapter
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/later_chapter_save.cmake)
# Both files damaged: both notices are shown (headless screenshot) and logged with full paths.
add_test(NAME StateApp.BothSavesDamagedShowEveryNotice
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/state_damaged_notice
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/damaged_saves_notice.cmake)
