# The game state through the program: a headless run leaves both save files, and the next run
# loads the main file it left.
add_test(NAME StateApp.HeadlessRunLeavesLoadableSaves
  COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/state_app
          -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/state_saves.cmake)
