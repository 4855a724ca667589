# 32-bit x86 Linux with clang-16 and LLVM's libc++ (debian-cross-libcxx.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/i386-linux-gnu.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-libcxx.cmake)
