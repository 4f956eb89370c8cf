# Scene checks: the authored scenes pass; a broken one fails naming its problems.
add_test(NAME SceneValidate.content COMMAND validate_scenes ${PROJECT_SOURCE_DIR}/content/scenes)
add_test(NAME SceneValidate.bad_fixture_fails COMMAND validate_scenes ${SHELTER_TEST_FIXTURES}/scenes_bad)
set_tests_properties(SceneValidate.bad_fixture_fails PROPERTIES WILL_FAIL TRUE)
# Monsters: layer 8 "Monster" and the tag "monster" are known.
add_test(NAME SceneValidate.monster_layer_and_tag COMMAND validate_scenes ${SHELTER_TEST_FIXTURES}/scenes_monster)
