# 32-bit x86 Linux with Debian's cross compiler (g++-i686-linux-gnu) and the
# :i386 libraries; tests under qemu-i386 (see debian-cross.cmake).
set(QUORVEL_CROSS_TRIPLET i686-linux-gnu)
set(QUORVEL_CROSS_MULTIARCH i386-linux-gnu)
set(QUORVEL_CROSS_PROCESSOR i686)
set(QUORVEL_CROSS_QEMU qemu-i386)
set(QUORVEL_CROSS_JAVA_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Debian's i386 libjvm.so leaves _SafeFetch32_impl undefined (nothing uses
# it); an executable linking it must allow that.
set(QUORVEL_TEST_JVM_LINK_OPTIONS -Wl,--allow-shlib-undefined)
