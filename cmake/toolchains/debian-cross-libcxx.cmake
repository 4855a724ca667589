# A Debian cross build (debian-cross.cmake, included first) with clang-16
# and LLVM's libc++ (the NDK's standard library), linked statically, for
# the load figures of the phone's layout: the target's C library and
# multiarch packages stay those of the GNU cross build. Debian's
# libc++-16-dev and libc++abi-16-dev of a foreign architecture cannot be
# installed beside the amd64 packages, which own the same paths, so they
# are unpacked (dpkg-deb -x) into QUORVEL_LIBCXX_ROOT and linked from
# there; the headers are the amd64 package's, the same files.
if(NOT QUORVEL_LIBCXX_ROOT)
  message(FATAL_ERROR "QUORVEL_LIBCXX_ROOT must name the folder where the target's libc++-16-dev and libc++abi-16-dev are unpacked")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVEL_LIBCXX_ROOT)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET ${QUORVEL_CROSS_TRIPLET})
set(CMAKE_CXX_COMPILER_TARGET ${QUORVEL_CROSS_TRIPLET})
string(APPEND CMAKE_CXX_FLAGS_INIT " -stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++ -static-libstdc++ -L${QUORVEL_LIBCXX_ROOT}/usr/lib/llvm-16/lib")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
