#!/usr/bin/env bash
# Compiles every source of the JNI bridge (android/, with what it includes)
# against the Android platform's own jni.h instead of the JDK's, for 32-bit
# and for 64-bit x86, warnings as errors. Nothing is linked or kept: this
# catches code that builds only against the JDK's declarations (they differ,
# e.g. AttachCurrentThread takes JNIEnv** in Android's and void** in the
# JDK's).
#   tools/android-jni-check.sh
# Needs android-libnativehelper-dev (Android's jni.h), android-liblog-dev,
# nlohmann-json3-dev, libjsonparser-dev and g++-multilib:
# tools/install-deps.sh --i386 installs them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

android_jni=/usr/include/android/nativehelper
if [ ! -f "$android_jni/jni.h" ]; then
  echo "Android's jni.h is missing ($android_jni): install android-libnativehelper-dev (tools/install-deps.sh --i386)." >&2
  exit 1
fi

# The build's own language and warning flags (CMakeLists.txt), with Android's
# jni.h and liblog's header in place of the host's. -D_FILE_OFFSET_BITS=64 as
# the i386 toolchain sets it.
common=(
  -std=c++17 -fPIC -Wall -Wextra -Wpedantic -Werror -fsyntax-only
  -I "$root" -isystem "$android_jni" -isystem /usr/include/android
  -isystem /usr/include/json-parser
)
declare -A word_flags=([32]="-m32 -D_FILE_OFFSET_BITS=64" [64]="-m64")

status=0
for bits in 32 64; do
  echo "android/ against Android's jni.h, ${bits}-bit"
  # shellcheck disable=SC2086 # the word-size flags are a list
  if ! printf '%s\0' android/*.cpp |
    xargs -0 -n1 -P2 g++ ${word_flags[$bits]} "${common[@]}"; then
    status=1
  fi
done
exit $status
