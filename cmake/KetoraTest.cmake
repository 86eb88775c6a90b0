# ketora_add_test(NAME SOURCES... LIBS ... LABEL label [BOTH_STORES])
# One Qt Test program per subsystem or large engine class. Tests run offscreen with a
# fixed locale so window tests and date texts behave the same on every machine.
# BOTH_STORES runs the program a second time, as NAME_server, with every TestFolder a database
# on the test server that scripts/test.sh starts; without one (KETORA_TEST_PG_URL unset) that
# run is skipped.
# On a data folder, every test but the store's own notes each distinct statement it runs in
# KETORA_STATEMENT_NOTES, which tst_statementreplay replays on the server after all of them.
function(ketora_add_test name)
  cmake_parse_arguments(T "BOTH_STORES" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;KETORA_DATA=;KETORA_TODAY=")
  add_test(NAME ${name} COMMAND ${name})
  set(notes "")
  if(NOT "store" IN_LIST T_LABEL)
    set(notes "${KETORA_STATEMENT_NOTES}")
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABEL}"
    FIXTURES_REQUIRED statement_notes
    ENVIRONMENT "${environment};KETORA_TEST_STORE=;KETORA_STATEMENT_LOG=${notes}")
  set_property(GLOBAL APPEND PROPERTY KETORA_TESTS ${name})
  if(T_BOTH_STORES)
    add_test(NAME ${name}_server COMMAND ${name})
    set_tests_properties(${name}_server PROPERTIES
      LABELS "${T_LABEL};server"
      SKIP_RETURN_CODE 77
      ENVIRONMENT "${environment};KETORA_TEST_STORE=server;KETORA_STATEMENT_LOG=")
    set_property(GLOBAL APPEND PROPERTY KETORA_TESTS ${name}_server)
  endif()
endfunction()
