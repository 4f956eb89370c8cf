# Scene checks: the authored scenes pass; a broken one fails naming its problems.
add_test(NAME SceneValidate.content COMMAND validate_scenes ${PROJECT_SOURCE_DIR}/content/scenes)
add_test(NAME SceneValidate.bad_fixture_fails COMMAND validate_scenes ${SHELTER_TEST_FIXTURES}/scenes_bad)
set_tests_properties(SceneValidate.bad_fixture_fails PROPERTIES WILL_FAIL TRUE)
# Monsters: layer 8 "Monster" and the tag "monster" are known.
add_test(NAME SceneValidate.monster_layer_and_tag COMMAND validate_scenes ${SHELTER_TEST_FIXTURES}/scenes_monster)
# A damaged scene the run cannot do without is refused at start-up: one message and exit 3.
foreach(_scene loading Chapter_1)
  add_test(NAME SceneApp.Damaged${_scene}RefusesToStart
    COMMAND ${CMAKE_COMMAND} -DSHELTER=$<TARGET_FILE:shelter> -DPACK=$<TARGET_FILE:shelter_pack>
            -DCONTENT=${PROJECT_SOURCE_DIR}/content -DGENERATED=${PROJECT_BINARY_DIR}/generated
            -DCONFIG=${PROJECT_BINARY_DIR}/generated/pack_config.json -DSCENE=${_scene}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/damaged_scene_${_scene}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/app/scripts/damaged_scene.cmake)
endforeach()
