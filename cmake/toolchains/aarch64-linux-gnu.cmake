# 64-bit ARM Linux (arm64-v8a on a phone) with Debian's cross compiler
# (g++-aarch64-linux-gnu) and the :arm64 libraries; tests under qemu-aarch64
# (see debian-cross.cmake).
set(QUORVEL_CROSS_TRIPLET aarch64-linux-gnu)
set(QUORVEL_CROSS_MULTIARCH aarch64-linux-gnu)
set(QUORVEL_CROSS_PROCESSOR aarch64)
set(QUORVEL_CROSS_QEMU qemu-aarch64)
set(QUORVEL_CROSS_JAVA_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
