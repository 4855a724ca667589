# Hardening in the real VM: the public JSON parsing cases through action 58,
# and 100,000 object lifecycles checked for heap and global-reference growth.
set(QUORVEL_HARDENING_JVM_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

function(quorvel_hardening_jvm_tests)
  if(NOT COMMAND quorvel_add_jvm_test)
    message(STATUS "No JVM test support (tests/jvm): the VM hardening tests are left out.")
    return()
  endif()
  set(_dir ${QUORVEL_HARDENING_JVM_DIR})
  quorvel_add_jvm_test(hardening_jvm_test
    SOURCES ${_dir}/JsonTestSuiteTest.cpp ${_dir}/LifecycleLeakTest.cpp ${_dir}/HostileSizesTest.cpp
    LIBS quorvel_json)
  # The parsing cases again in ART's dialect: error texts quoting a cut
  # character must reach Java as valid modified UTF-8.
  quorvel_add_art_run(hardening_jvm_test TEST_FILTER JsonTestSuite.*)
  # The suite sits in shared/ beside the repository; QUORVEL_JSON_TEST_SUITE
  # in the environment points elsewhere.
  target_compile_definitions(hardening_jvm_test PRIVATE
    QUORVEL_JSON_TEST_SUITE_DIR="${PROJECT_SOURCE_DIR}/tests/data/JSONTestSuite/test_parsing")
endfunction()
