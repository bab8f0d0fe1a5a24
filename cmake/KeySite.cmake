# The local key-database site, started once around every test that requires the fixture
# "keysite"; such a test finds its address in the environment variable TONVIA_TEST_SITE.
# Included from the top-level list before any folder, so every folder's tests see it.
set(TONVIA_TEST_SITE_PORT 38976 CACHE STRING "Port of the local key-database site for tests")
set(TONVIA_TEST_SITE http://127.0.0.1:${TONVIA_TEST_SITE_PORT})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(keysite ${PROJECT_SOURCE_DIR}/tools/keysite/keysite.py)
add_test(NAME keysite_start
         COMMAND ${Python3_EXECUTABLE} ${keysite} --background --port ${TONVIA_TEST_SITE_PORT}
                 --out ${CMAKE_BINARY_DIR}/keysite.out)
add_test(NAME keysite_stop
         COMMAND ${Python3_EXECUTABLE} ${keysite} --stop --port ${TONVIA_TEST_SITE_PORT})
set_tests_properties(keysite_start PROPERTIES FIXTURES_SETUP keysite)
set_tests_properties(keysite_stop PROPERTIES FIXTURES_CLEANUP keysite)
add_test(NAME keysite_selftest
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/keysite/test_keysite.py)

# tonvia_keysite_test(<test>): the test runs with the site up and its address in
# TONVIA_TEST_SITE. Such tests take turns: some read back the site's record of the last request,
# which a test running beside them would overwrite.
function(tonvia_keysite_test name)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED keysite RESOURCE_LOCK keysite_requests
                       ENVIRONMENT TONVIA_TEST_SITE=${TONVIA_TEST_SITE})
endfunction()
