#!/usr/bin/env bash
# Compiles every source of the JNI bridge (android/, with what it includes)
# against the Android platform's own jni.h instead of the JDK's, for each
# Android ABI with the compiler of its Debian build, warnings as errors.
# Nothing is linked or kept: this catches code that builds only against the
# JDK's declarations (they differ, e.g. AttachCurrentThread takes JNIEnv**
# in Android's and void** in the JDK's) or only on some processors.
#   tools/android-jni-check.sh [ABI...]   default: x86 x86_64 armeabi-v7a arm64-v8a
# Needs android-libnativehelper-dev (Android's jni.h), android-liblog-dev,
# nlohmann-json3-dev, libjsonparser-dev and the ABI's compiler:
# tools/install-deps.sh --i386 (x86), --armhf or --arm64 installs them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

android_jni=/usr/include/android/nativehelper
if [ ! -f "$android_jni/jni.h" ]; then
  echo "Android's jni.h is missing ($android_jni): install android-libnativehelper-dev (tools/install-deps.sh --i386)." >&2
  exit 1
fi

# The build's own language and warning flags (CMakeLists.txt), with Android's
# jni.h and liblog's header in place of the host's.
common=(
  -std=c++17 -fPIC -Wall -Wextra -Wpedantic -Werror -fsyntax-only
  -I "$root" -isystem "$android_jni" -isystem /usr/include/android
  -isystem /usr/include/json-parser
)
# Each ABI's compiler with its flags (-D_FILE_OFFSET_BITS=64 on 32-bit, as
# the toolchain files set it).
declare -A compiler=(
  [x86]="i686-linux-gnu-g++ -D_FILE_OFFSET_BITS=64"
  [x86_64]="g++ -m64"
  [armeabi-v7a]="arm-linux-gnueabihf-g++ -D_FILE_OFFSET_BITS=64"
  [arm64-v8a]="aarch64-linux-gnu-g++"
)
abis=("$@")
if ((${#abis[@]} == 0)); then abis=(x86 x86_64 armeabi-v7a arm64-v8a); fi

status=0
for abi in "${abis[@]}"; do
  if [ -z "${compiler[$abi]:-}" ]; then
    echo "unknown ABI '$abi' (${!compiler[*]})" >&2
    exit 2
  fi
  echo "android/ against Android's jni.h, $abi"
  # shellcheck disable=SC2086 # the compiler and its flags are a list
  if ! printf '%s\0' android/*.cpp |
    xargs -0 -n1 -P2 ${compiler[$abi]} "${common[@]}"; then
    status=1
  fi
done
exit $status
