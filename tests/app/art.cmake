# The content generators fail loudly, naming the source and the fault, so a bad source
# stops the build instead of shipping a hole.
set(_art_fix ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/art)
add_test(NAME ArtCli.MalformedSvgFailsNamingFileAndLine
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:gen_art> atlas --art ${_art_fix}/broken --set Bad --out ${CMAKE_CURRENT_BINARY_DIR}/art_broken)
set_tests_properties(ArtCli.MalformedSvgFailsNamingFileAndLine PROPERTIES
  PASS_REGULAR_EXPRESSION "error: [^\n]*Bad/Typo.svg: line 2: unknown placeholder \\$\\{c.Rde\\}")
add_test(NAME ArtCli.DanglingTableSpriteFailsNamingRowAndColumn
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:gen_art> check --art ${_art_fix}/broken_refs --sound ${_art_fix}/broken_refs
          --tables ${_art_fix}/broken_tables)
set_tests_properties(ArtCli.DanglingTableSpriteFailsNamingRowAndColumn PROPERTIES
  PASS_REGULAR_EXPRESSION "ResourceType row 1 column icon: sprite \"ResIcons_2\" is missing from sprite set \"Icons\"")
# Exit codes: both commands fail (the regex tests above ignore the code).
add_test(NAME ArtCli.MalformedSvgExitsNonZero
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:gen_art> atlas --art ${_art_fix}/broken --set Bad --out ${CMAKE_CURRENT_BINARY_DIR}/art_broken)
set_tests_properties(ArtCli.MalformedSvgExitsNonZero PROPERTIES WILL_FAIL TRUE)
add_test(NAME SynthCli.MalformedClipFailsNamingFile
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:synth> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sound/Bad.json --out ${CMAKE_CURRENT_BINARY_DIR}/synth_broken)
set_tests_properties(SynthCli.MalformedClipFailsNamingFile PROPERTIES
  PASS_REGULAR_EXPRESSION "synth: error: [^\n]*sound/Bad.json: voice 0: unknown wave \"organ\"")
# Templates: a name the code spawns that no bundle packs, and a cut-out rig without a bone.
set(_art_check_templates ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:gen_art> check
    --art ${_art_fix}/broken_templates/art --sound ${_art_fix}/broken_templates/art --tables ${_art_fix}/broken_tables)
add_test(NAME ArtCli.MissingTemplateFailsNamingIt COMMAND ${_art_check_templates})
set_tests_properties(ArtCli.MissingTemplateFailsNamingIt PROPERTIES
  PASS_REGULAR_EXPRESSION "used by the game code: template \"RoomLock9\" is not packed by any bundle")
add_test(NAME ArtCli.MissingBoneFailsNamingTemplateAndBone COMMAND ${_art_check_templates})
set_tests_properties(ArtCli.MissingBoneFailsNamingTemplateAndBone PROPERTIES
  PASS_REGULAR_EXPRESSION "rig/Body_men.json \\(used by the game code\\): template \"Body_men\" has no bone \"Bip001 R Hand\"")
add_test(NAME ArtCli.MissingTemplateExitsNonZero COMMAND ${_art_check_templates})
set_tests_properties(ArtCli.MissingTemplateExitsNonZero PROPERTIES WILL_FAIL TRUE)
