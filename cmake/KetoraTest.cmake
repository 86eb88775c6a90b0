# ketora_add_test(NAME SOURCES... LIBS ... LABEL label)
# One Qt Test program per subsystem or large engine class. Tests run offscreen with a
# fixed locale so window tests and date texts behave the same on every machine.
function(ketora_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABEL}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;KETORA_DATA=;KETORA_TODAY=")
endfunction()
