#!/usr/bin/env bash
# Installs from Debian's archive whatever the build and the tests need and
# this machine does not have yet. Safe to run again.
#   tools/install-deps.sh [--i386] [extra packages...]
# --i386 adds what the 32-bit x86 build needs: g++-multilib, qemu-user and,
# through Debian's multiarch (the i386 architecture is added if missing),
# the :i386 development packages of the libraries we link, the 32-bit Java
# runtime with its Zero VM (the i386-jvm stage) and Android's own jni.h
# (android-libnativehelper-dev, for the compile against Android's headers).
# The i386 Java runtime's version must equal the amd64 JDK's (multiarch
# "same" packages): apt upgrades the amd64 JDK with it when they differ.
set -euo pipefail

i386=0
if [ "${1:-}" = "--i386" ]; then
  i386=1
  shift
fi

packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libjsonparser-dev android-liblog-dev libsimdjson-dev
  openjdk-17-jdk-headless
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
)
if ((i386)); then
  packages+=(
    g++-multilib qemu-user
    libjsonparser-dev:i386 android-liblog-dev:i386 libgtest-dev:i386 libgmock-dev:i386
    libsimdjson14:i386
    openjdk-17-jre-headless:i386 openjdk-17-jre-zero:i386
    android-libnativehelper-dev
  )
fi
packages+=("$@")

sudo_cmd=()
if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi

updated=0
if ((i386)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "adding the i386 architecture"
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  "${sudo_cmd[@]}" apt-get update -qq
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  if ((!updated)); then "${sudo_cmd[@]}" apt-get update -qq; fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
