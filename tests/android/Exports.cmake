# Fails unless the library's dynamic symbol table defines exactly the
# symbols the host looks up. Run as: cmake -DLIBRARY=... -DNM=... -P Exports.cmake
set(_expected
  JNI_OnLoad JNI_OnUnload
  actionJump conditionJump continueRunObject createRunObject destroyRunObject displayRunObject
  expressionJump getNumberOfConditions handleRunObject pauseRunObject
  vantrelExtJSON vantrelExtJSONSize)
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
  OUTPUT_VARIABLE _table RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" _lines "${_table}")
set(_defined)
foreach(_line IN LISTS _lines)
  string(REGEX MATCH "^[^ ]+" _name "${_line}")
  if(_name)
    list(APPEND _defined ${_name})
  endif()
endforeach()
list(SORT _defined)
list(SORT _expected)
if(NOT _defined STREQUAL _expected)
  string(REPLACE ";" " " _got "${_defined}")
  message(FATAL_ERROR "libQuorvel.so exports: ${_got}")
endif()
message(STATUS "1 passed, 0 failed: exactly the 14 exports")
