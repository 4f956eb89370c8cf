# Golden replays: `shelter --headless --days N --seed S` from a committed fixture save (or from no
# save at all) must print the committed line of tests/fixtures/replay/<name>.golden, so a change of
# any result fails here rather than passing as "the same run twice". A change that alters a result
# renews the golden files in the same commit and says why in the message: scripts/update_golden
# (SHELTER_UPDATE_GOLDEN=1 makes these cases write the files instead of comparing).
set(_replay ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/replay)
function(shelter_golden_replay name fixture days seed)
  add_test(NAME ReplayGolden.${name}
    COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/replay/${name}
            -DTABLES=${PROJECT_SOURCE_DIR}/content/tables -DFIXTURE=${fixture} -DDAYS=${days} -DSEED=${seed}
            -DGOLDEN=${_replay}/${name}.golden
            -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/golden_days.cmake)
  set_tests_properties(ReplayGolden.${name} PROPERTIES TIMEOUT 300)
endfunction()
shelter_golden_replay(NoSave "" 2 3)
shelter_golden_replay(NewGame ${_replay}/new_game.data 2 5)
shelter_golden_replay(MidGame ${_replay}/mid_game.data 2 7)
shelter_golden_replay(LateGame ${_replay}/late_game.data 1 11)
