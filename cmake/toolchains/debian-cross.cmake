# What every Debian cross build here has in common; a toolchain file sets
# these and includes this one:
#   QUORVEL_CROSS_TRIPLET    the GNU triplet of Debian's cross compiler (i686-linux-gnu)
#   QUORVEL_CROSS_MULTIARCH  the multiarch folder of its libraries (i386-linux-gnu)
#   QUORVEL_CROSS_PROCESSOR  CMAKE_SYSTEM_PROCESSOR
#   QUORVEL_CROSS_QEMU       the qemu-user program that runs its code (qemu-i386)
#   QUORVEL_CROSS_JAVA_ARCH  the Debian architecture of its Java runtime (i386)
# The compiler is Debian's g++-<triplet> (gcc-multilib conflicts with every
# cross compiler in Debian, so 32-bit x86 is built this way too); the
# libraries are the :<arch> packages of Debian's multiarch, which the cross
# compilers search; test programs run under qemu-user, so the suites run on
# a 64-bit x86 machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${QUORVEL_CROSS_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${QUORVEL_CROSS_MULTIARCH})

set(CMAKE_C_COMPILER ${QUORVEL_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QUORVEL_CROSS_TRIPLET}-g++)
# On 32-bit targets: 64-bit file offsets and inode numbers, as every 32-bit
# Linux program should have; without them readdir() fails with EOVERFLOW
# on large file systems (and under qemu on a 64-bit host).
if(QUORVEL_CROSS_PROCESSOR MATCHES "^(i686|armv7)")
  set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
  set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
endif()

# Line tables only (-g1) in RelWithDebInfo: backtraces keep their files and
# lines, and a test source compiles in about 30% less time than with full
# debug information; these builds run under an emulator, not in a debugger.
# (CMake appends its own -g to the _INIT flags, so these are set as the
# cache's values.)
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "Flags of RelWithDebInfo builds")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "Flags of RelWithDebInfo builds")

# Libraries and package files of the target architecture only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${QUORVEL_CROSS_MULTIARCH}/pkgconfig:/usr/share/pkgconfig")
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake /usr/lib/x86_64-linux-gnu/android)

find_program(QUORVEL_QEMU ${QUORVEL_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORVEL_QEMU})
# The tests that use up the address space (tests/memory) run a 64-bit
# guest in 4 GiB of it, as a 32-bit process has: qemu-user otherwise gives
# it 128 TiB and keeps a record of every page mapped, so taking them all
# would outlast any time limit. A 32-bit guest has its 4 GiB already.
if(QUORVEL_CROSS_PROCESSOR MATCHES "64")
  set(QUORVEL_TEST_ADDRESS_SPACE_ENVIRONMENT QEMU_RESERVED_VA=0x100000000)
endif()

# jni.h comes from the host's JDK (cmake/Dependencies.cmake finds it): it
# declares no code, and jni_md.h sizes its types by the target's word size.
# The Java stand-ins are compiled by the host's javac (class files do not
# depend on the processor).

# The VM of the JVM suites: Debian's Java runtime of the target architecture
# with its Zero VM (openjdk-17-jre-zero:<arch>), under qemu like every test
# here. HotSpot's JIT and its trap-based exceptions fail under qemu; Zero, a
# pure interpreter, does not. The fixtures link the Zero libjvm; the runner
# starts the target's java launcher with -zero.
set(QUORVEL_TEST_JAVA_HOME /usr/lib/jvm/java-17-openjdk-${QUORVEL_CROSS_JAVA_ARCH})
set(JAVA_JVM_LIBRARY ${QUORVEL_TEST_JAVA_HOME}/lib/zero/libjvm.so CACHE FILEPATH "The VM the JVM tests embed")
set(QUORVEL_TEST_JAVA ${QUORVEL_QEMU} ${QUORVEL_TEST_JAVA_HOME}/bin/java -zero)
# Create-use-destroy cycles of the JVM lifecycle tests: 100,000 take minutes
# each in the emulated interpreter (the heap one beyond its 300 s limit);
# 10,000 keep the exact reference counts and allow about 100 heap bytes a
# cycle, far less than a lost object.
set(QUORVEL_TEST_JVM_CYCLES 10000)
