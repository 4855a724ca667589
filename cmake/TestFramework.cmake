# GoogleTest for the test executables, as the targets GTest::gtest,
# GTest::gtest_main and GTest::gmock. With libstdc++ they are Debian's
# libraries (libgtest-dev, libgmock-dev); with libc++ they are built here
# from Debian's sources (googletest, in /usr/src/googletest), because a
# library built for one standard library does not link with the other.
# Included by each folder that adds tests: CMake's GoogleTest module keeps
# its discovery script in a variable of the including folder.
include(GoogleTest)
if(NOT QUORVEL_LIBCXX)
  find_package(GTest REQUIRED)
  return()
endif()
if(TARGET gtest)
  return()
endif()

set(QUORVEL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest)")
if(NOT EXISTS ${QUORVEL_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are missing (${QUORVEL_GTEST_SOURCE_DIR}): install googletest (tools/install-deps.sh).")
endif()
set(INSTALL_GTEST OFF CACHE INTERNAL "")
set(BUILD_GMOCK ON CACHE INTERNAL "")
add_subdirectory(${QUORVEL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(_lib gtest gtest_main gmock)
  # Its headers are third-party code: no warnings as errors from them.
  get_target_property(_include ${_lib} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${_lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_include}")
  if(NOT TARGET GTest::${_lib})
    add_library(GTest::${_lib} ALIAS ${_lib})
  endif()
endforeach()
