# Fails unless libQuorvel.so is laid out to load on every device a game
# ships to:
#   - each LOAD segment is aligned to 16 KiB at least, so that the library
#     loads where pages are 16 KiB (Android 15 and later) as where they
#     are 4 KiB;
#   - with STATIC_STDLIB, it needs no C++ standard library of the system
#     (it carries libc++ inside, as the NDK's c++_static does).
# Run as: cmake -DLIBRARY=... -DREADELF=... [-DSTATIC_STDLIB=ON] -P LibraryLayout.cmake
execute_process(COMMAND ${READELF} -lW -d ${LIBRARY} OUTPUT_VARIABLE _table RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${READELF} failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" _lines "${_table}")
set(_loads 0)
set(_faults)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^ *LOAD .* (0x[0-9a-fA-F]+)$")
    math(EXPR _loads "${_loads} + 1")
    math(EXPR _align "${CMAKE_MATCH_1}")
    if(_align LESS 16384)
      list(APPEND _faults "a LOAD segment aligned to ${CMAKE_MATCH_1}")
    endif()
  elseif(STATIC_STDLIB AND _line MATCHES "\\(NEEDED\\).*\\[(lib(std)?c\\+\\+[^]]*)\\]")
    list(APPEND _faults "needs ${CMAKE_MATCH_1}")
  endif()
endforeach()
if(_loads EQUAL 0)
  message(FATAL_ERROR "no LOAD segment read from ${LIBRARY}")
endif()
if(_faults)
  list(JOIN _faults "; " _text)
  message(FATAL_ERROR "libQuorvel.so: ${_text}")
endif()
message(STATUS "1 passed, 0 failed: ${_loads} LOAD segments aligned to 16 KiB or more")
