# Android through CMake's own NDK support.
#   ANDROID_NDK (environment) or -DCMAKE_ANDROID_NDK=...   the NDK (r23 or later)
#   -DQUORVEL_ANDROID_ABI=x86|x86_64|armeabi-v7a|arm64-v8a   the ABI (default x86)
# One build directory per ABI: the presets android-<ABI> (CMakePresets.json)
# build each in build/android-<ABI>, e.g.
#   cmake --preset android-arm64-v8a && cmake --build --preset android-arm64-v8a
set(CMAKE_SYSTEM_NAME Android)
set(CMAKE_SYSTEM_VERSION 21)
set(CMAKE_ANDROID_STL_TYPE c++_static)

# try_compile projects re-read this file; they must see the same ABI.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVEL_ANDROID_ABI CMAKE_ANDROID_NDK)

set(_quorvel_abis x86 x86_64 armeabi-v7a arm64-v8a)
if(NOT QUORVEL_ANDROID_ABI)
  set(QUORVEL_ANDROID_ABI x86)
endif()
if(NOT QUORVEL_ANDROID_ABI IN_LIST _quorvel_abis)
  message(FATAL_ERROR "QUORVEL_ANDROID_ABI must be one of: ${_quorvel_abis} (was '${QUORVEL_ANDROID_ABI}').")
endif()
set(CMAKE_ANDROID_ARCH_ABI ${QUORVEL_ANDROID_ABI})

if(NOT CMAKE_ANDROID_NDK)
  if(NOT DEFINED ENV{ANDROID_NDK} OR "$ENV{ANDROID_NDK}" STREQUAL "")
    message(FATAL_ERROR "No NDK: set ANDROID_NDK in the environment or pass -DCMAKE_ANDROID_NDK=<path>.")
  endif()
  set(CMAKE_ANDROID_NDK $ENV{ANDROID_NDK})
endif()
