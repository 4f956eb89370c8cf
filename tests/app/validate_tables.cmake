# tools/validate_tables on the authored tables (must pass) and on a broken fixture (must fail,
# naming the sheet, row and column).
add_test(NAME ConfigValidate.content
         COMMAND validate_tables ${PROJECT_SOURCE_DIR}/content/tables --languages ${PROJECT_SOURCE_DIR}/content/languages)
add_test(NAME ConfigValidate.bad_fixture_fails
         COMMAND validate_tables ${SHELTER_TEST_FIXTURES}/config/bad_cells)
set_tests_properties(ConfigValidate.bad_fixture_fails PROPERTIES WILL_FAIL TRUE)
add_test(NAME ConfigValidate.bad_fixture_names_cell
         COMMAND validate_tables ${SHELTER_TEST_FIXTURES}/config/bad_cells)
set_tests_properties(ConfigValidate.bad_fixture_names_cell PROPERTIES
  PASS_REGULAR_EXPRESSION "table EmployeeModel: row 1, column ID: 40000 is out of range -32768..32767")
