# SPDX-License-Identifier: MIT
# korva_test(<name> <source> [POSTGRESQL] LIBS <targets...>): one Qt Test program, registered
# with ctest and run on the offscreen platform. A database test runs on SQLite files (label
# sqlite) and, with POSTGRESQL, the same program once more on the throwaway PostgreSQL cluster
# (test <name>.postgresql, label postgresql), which the fixture korva_postgresql starts for the
# run and stops after it, whatever the tests did.
set(KORVA_PG_CLUSTER ${CMAKE_BINARY_DIR}/pg-test)
set(KORVA_PG_ENVIRONMENT
  KORVA_TEST_DATABASE=postgresql KORVA_TEST_PGHOST=${KORVA_PG_CLUSTER}/socket KORVA_TEST_PGPORT=5439
  KORVA_TEST_PGUSER=postgres)

function(korva_test name source)
  cmake_parse_arguments(KT "POSTGRESQL" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE Qt6::Test ${KT_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(environment QT_QPA_PLATFORM=offscreen KORVA_SOURCE_DIR=${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
  if(KT_POSTGRESQL)
    set_tests_properties(${name} PROPERTIES LABELS sqlite)
    add_test(NAME ${name}.postgresql COMMAND ${name})
    set_tests_properties(${name}.postgresql PROPERTIES
      ENVIRONMENT "${environment};${KORVA_PG_ENVIRONMENT}"
      LABELS postgresql FIXTURES_REQUIRED korva_postgresql TIMEOUT 300)
  endif()
endfunction()

# The cluster of the PostgreSQL variants, with the demo database they copy.
function(korva_postgresql_fixture demo_builder)
  add_test(NAME postgresql.start
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/pg-test-cluster.sh start ${KORVA_PG_CLUSTER} $<TARGET_FILE:${demo_builder}>)
  add_test(NAME postgresql.stop COMMAND ${PROJECT_SOURCE_DIR}/scripts/pg-test-cluster.sh stop ${KORVA_PG_CLUSTER})
  set_tests_properties(postgresql.start PROPERTIES FIXTURES_SETUP korva_postgresql LABELS postgresql TIMEOUT 120)
  set_tests_properties(postgresql.stop PROPERTIES FIXTURES_CLEANUP korva_postgresql LABELS postgresql)
endfunction()
