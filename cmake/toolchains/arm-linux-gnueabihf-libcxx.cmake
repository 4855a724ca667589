# 32-bit ARM Linux, hard-float (armeabi-v7a's layout), with clang-16 and
# LLVM's libc++ (debian-cross-libcxx.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux-gnueabihf.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-libcxx.cmake)
