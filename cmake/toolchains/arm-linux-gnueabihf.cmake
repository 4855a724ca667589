# 32-bit ARM Linux, hard-float (armeabi-v7a on a phone) with Debian's cross
# compiler (g++-arm-linux-gnueabihf, ARMv7 with VFPv3-D16 and Thumb-2) and
# the :armhf libraries; tests under qemu-arm (see debian-cross.cmake).
set(QUORVEL_CROSS_TRIPLET arm-linux-gnueabihf)
set(QUORVEL_CROSS_MULTIARCH arm-linux-gnueabihf)
set(QUORVEL_CROSS_PROCESSOR armv7-a)
set(QUORVEL_CROSS_QEMU qemu-arm)
set(QUORVEL_CROSS_JAVA_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
