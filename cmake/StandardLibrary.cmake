# Which C++ standard library this build uses: QUORVEL_LIBCXX is ON when it
# is LLVM's libc++ (the phone's, and the libcxx preset's), OFF for GNU
# libstdc++ (Debian's own). What follows from it:
#   - libQuorvel.so links libc++ statically on the host, as the NDK's
#     c++_static does on the phone (CMakeLists.txt);
#   - GoogleTest is built from Debian's sources with the same library
#     (cmake/TestFramework.cmake), since Debian's libgtest is built for
#     libstdc++;
#   - nothing names libstdc++ in the link (cmake/Dependencies.cmake).
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <ciso646>
#ifndef _LIBCPP_VERSION
#error not libc++
#endif
int main() { return 0; }" QUORVEL_LIBCXX)
if(QUORVEL_LIBCXX)
  set(QUORVEL_LIBCXX ON)
else()
  set(QUORVEL_LIBCXX OFF)
endif()
