# 32-bit x86 Linux with the host's g++ (-m32, Debian's g++-multilib) and the
# :i386 libraries of Debian's multiarch. Test programs run under qemu-i386
# (Debian's qemu-user), so the suites run on a 64-bit-only machine too.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# 64-bit file offsets and inode numbers, as every 32-bit Linux program
# should have: without them readdir() fails with EOVERFLOW on large file
# systems (and under qemu on a 64-bit host).
set(CMAKE_C_FLAGS_INIT "-m32 -D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-m32 -D_FILE_OFFSET_BITS=64")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# Libraries and package files of the i386 architecture only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake /usr/lib/x86_64-linux-gnu/android)

find_program(QUORVEL_QEMU_I386 qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORVEL_QEMU_I386})

# jni.h comes from the host's JDK: it declares no code, and jni_md.h sizes
# its types for -m32 too. The Java stand-ins are compiled by the host's javac
# (class files do not depend on the word size).
if(NOT DEFINED ENV{JAVA_HOME})
  find_program(QUORVEL_HOST_JAVAC javac)
  if(QUORVEL_HOST_JAVAC)
    get_filename_component(_quorvel_javac ${QUORVEL_HOST_JAVAC} REALPATH)
    get_filename_component(_quorvel_java_bin ${_quorvel_javac} DIRECTORY)
    get_filename_component(_quorvel_java_home ${_quorvel_java_bin} DIRECTORY)
    set(ENV{JAVA_HOME} ${_quorvel_java_home})
  endif()
endif()

# The 32-bit VM of the JVM suites: Debian's i386 Java runtime with its Zero
# VM (openjdk-17-jre-zero:i386), under qemu-i386 like every test here.
# HotSpot's JIT and its trap-based exceptions fail under qemu; Zero, a pure
# interpreter, does not. The fixtures link the Zero libjvm; the runner starts
# the 32-bit java launcher with -zero.
set(QUORVEL_TEST_JAVA_HOME /usr/lib/jvm/java-17-openjdk-i386)
set(JAVA_JVM_LIBRARY ${QUORVEL_TEST_JAVA_HOME}/lib/zero/libjvm.so CACHE FILEPATH "The VM the JVM tests embed")
set(QUORVEL_TEST_JAVA ${QUORVEL_QEMU_I386} ${QUORVEL_TEST_JAVA_HOME}/bin/java -zero)
# Debian's i386 libjvm.so leaves _SafeFetch32_impl undefined (nothing uses
# it); an executable linking it must allow that.
set(QUORVEL_TEST_JVM_LINK_OPTIONS -Wl,--allow-shlib-undefined)
# Create-use-destroy cycles of the JVM lifecycle tests: 100,000 take minutes
# each in the emulated interpreter (the heap one beyond its 300 s limit);
# 10,000 keep the exact reference counts and allow about 100 heap bytes a
# cycle, far less than a lost object.
set(QUORVEL_TEST_JVM_CYCLES 10000)
