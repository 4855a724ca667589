# Third-party libraries, as interface targets:
#   quorvel_json        nlohmann::json, exactly 3.11.2
#   quorvel_jsonparser  json-parser (the descriptor's parser)
#   quorvel_fast_float  fast_float, exactly 3.9.0 (the text reader's numbers)
#   quorvel_jni         the JNI headers (the VM provides the functions)
#   quorvel_log         the Android log library
# On the host they come from Debian's packages; for Android, the NDK gives
# JNI and liblog and the JSON libraries are fetched pinned.

add_library(quorvel_json INTERFACE)
add_library(quorvel_jsonparser INTERFACE)
add_library(quorvel_fast_float INTERFACE)
add_library(quorvel_jni INTERFACE)
add_library(quorvel_log INTERFACE)

if(ANDROID)
  include(AndroidDependencies)
  return()
endif()

find_package(nlohmann_json 3.11.2 EXACT CONFIG QUIET)
if(NOT nlohmann_json_FOUND)
  message(FATAL_ERROR
    "nlohmann::json 3.11.2 is required (found: '${nlohmann_json_VERSION}'). "
    "Run tools/install-deps.sh or install Debian's nlohmann-json3-dev 3.11.2.")
endif()
# Never define JSON_DIAGNOSTICS or JSON_NOEXCEPTION: the messages are behaviour.
target_link_libraries(quorvel_json INTERFACE nlohmann_json::nlohmann_json)

# Header-only and the same on every architecture: the cross builds find
# Debian's one copy too. Exactly the version the Android build fetches, as
# the text reader steps around its x87 shortcut through its internals.
find_package(FastFloat 3.9.0 EXACT CONFIG QUIET)
if(NOT FastFloat_FOUND)
  message(FATAL_ERROR
    "fast_float 3.9.0 is required (found: '${FastFloat_VERSION}'). "
    "Run tools/install-deps.sh or install Debian's libfast-float-dev 3.9.0.")
endif()
target_link_libraries(quorvel_fast_float INTERFACE FastFloat::fast_float)

find_package(PkgConfig REQUIRED)
pkg_check_modules(JSONPARSER REQUIRED IMPORTED_TARGET json-parser)
target_link_libraries(quorvel_jsonparser INTERFACE PkgConfig::JSONPARSER)

find_path(ANDROID_LOG_INCLUDE android/log.h PATHS /usr/include/android NO_DEFAULT_PATH)
find_library(ANDROID_LOG_LIBRARY NAMES log
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/android /usr/lib/x86_64-linux-gnu/android /usr/lib/i386-linux-gnu/android
  NO_DEFAULT_PATH)
if(NOT ANDROID_LOG_INCLUDE OR NOT ANDROID_LOG_LIBRARY)
  message(FATAL_ERROR "The Android log library is missing: install android-liblog-dev (tools/install-deps.sh).")
endif()
target_include_directories(quorvel_log INTERFACE ${ANDROID_LOG_INCLUDE})
# Debian's liblog exports its own copies of some std::string members, built
# without exceptions: on armhf they have no unwind entries, so a failed
# allocation inside one ends the process instead of reaching the catch.
# libstdc++ goes before it in the link, and so in the symbol lookup, so that
# its own copies are the ones called. A libc++ build shares no names with
# them (libc++'s are in std::__1).
if(QUORVEL_LIBCXX)
  target_link_libraries(quorvel_log INTERFACE ${ANDROID_LOG_LIBRARY})
else()
  target_link_libraries(quorvel_log INTERFACE stdc++ ${ANDROID_LOG_LIBRARY})
endif()

if(QUORVEL_HOST)
  if(NOT DEFINED ENV{JAVA_HOME})
    find_program(JAVAC_EXECUTABLE javac)
    if(JAVAC_EXECUTABLE)
      get_filename_component(_javac_real ${JAVAC_EXECUTABLE} REALPATH)
      get_filename_component(_java_bin ${_javac_real} DIRECTORY)
      get_filename_component(_java_home ${_java_bin} DIRECTORY)
      set(ENV{JAVA_HOME} ${_java_home})
    endif()
  endif()
  find_package(JNI REQUIRED COMPONENTS JVM)
  find_package(Java 17 REQUIRED COMPONENTS Development)
  target_include_directories(quorvel_jni INTERFACE ${JNI_INCLUDE_DIRS})
  # The VM the tests run: the libjvm the fixtures embed (JAVA_JVM_LIBRARY)
  # and the java command of the runner. A toolchain may name other ones
  # (the i386 one: the 32-bit Zero VM under qemu-i386).
  if(NOT EXISTS ${JAVA_JVM_LIBRARY})
    message(FATAL_ERROR "No VM at ${JAVA_JVM_LIBRARY}: run tools/install-deps.sh (--i386 for the 32-bit one).")
  endif()
  if(NOT QUORVEL_TEST_JAVA)
    set(QUORVEL_TEST_JAVA ${Java_JAVA_EXECUTABLE})
  endif()
  # How many create-use-destroy cycles the JVM lifecycle tests run.
  if(NOT QUORVEL_TEST_JVM_CYCLES)
    set(QUORVEL_TEST_JVM_CYCLES 100000)
  endif()
else()
  find_package(JNI QUIET)
  if(JNI_INCLUDE_DIRS)
    target_include_directories(quorvel_jni INTERFACE ${JNI_INCLUDE_DIRS})
  endif()
endif()
