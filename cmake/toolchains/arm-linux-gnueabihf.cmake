# 32-bit ARM Linux, hard-float (armeabi-v7a on a phone) with Debian's cross
# compiler (g++-arm-linux-gnueabihf, ARMv7 with VFPv3-D16 and Thumb-2) and
# the :armhf libraries; tests under qemu-arm (see debian-cross.cmake).
set(QUORVEL_CROSS_TRIPLET arm-linux-gnueabihf)
set(QUORVEL_CROSS_MULTIARCH arm-linux-gnueabihf)
set(QUORVEL_CROSS_PROCESSOR armv7-a)
set(QUORVEL_CROSS_QEMU qemu-arm)
set(QUORVEL_CROSS_JAVA_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# GCC notes, at every vector of 8-byte-aligned values passed by value, that
# GCC 7.1 changed how such arguments are passed; everything here is built
# by one compiler, so the note says nothing about this build.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
