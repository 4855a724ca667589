#!/usr/bin/env bash
# Installs from Debian's archive whatever the build and the tests need and
# this machine does not have yet. Safe to run again.
#   tools/install-deps.sh [--i386] [--arm64] [--armhf] [--libcxx] [extra packages...]
# Each architecture flag adds what that build needs: its compiler (Debian's
# cross compiler; gcc-multilib conflicts with every one of them, so i386 is
# a cross build too), qemu-user to run its programs and, through Debian's
# multiarch (the architecture is added if missing), the development
# packages of the libraries we link, that architecture's Java runtime with
# its Zero VM (the JVM suites under qemu) and Android's own jni.h
# (android-libnativehelper-dev, for the compile against Android's headers).
# The foreign Java runtime's version must equal the amd64 JDK's (multiarch
# "same" packages): apt upgrades the amd64 JDK with it when they differ.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libjsonparser-dev libfast-float-dev android-liblog-dev
  openjdk-17-jdk-headless
  googletest libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev
  clang-14 libclang-rt-14-dev
)

# What each foreign architecture adds: its compiler, then its :arch libraries.
declare -A compiler=(
  [i386]=g++-i686-linux-gnu
  [arm64]=g++-aarch64-linux-gnu
  [armhf]=g++-arm-linux-gnueabihf
)
foreign_packages() {
  local arch=$1
  printf '%s\n' "${compiler[$arch]}" qemu-user android-libnativehelper-dev \
    "libjsonparser-dev:$arch" "android-liblog-dev:$arch" "libgtest-dev:$arch" "libgmock-dev:$arch" \
    "openjdk-17-jre-headless:$arch" "openjdk-17-jre-zero:$arch"
}

# The libc++ build (--libcxx): clang-16 with LLVM's libc++ and libc++abi,
# static libraries included; GoogleTest's sources come with the base list.
libcxx_packages=(clang-16 libc++-16-dev libc++abi-16-dev)

architectures=()
while (($#)) && [[ $1 == --* ]]; do
  if [ "$1" = --libcxx ]; then
    packages+=("${libcxx_packages[@]}")
    shift
    continue
  fi
  arch=${1#--}
  if [ -z "${compiler[$arch]:-}" ]; then
    echo "unknown flag '$1' (--i386, --arm64, --armhf, --libcxx)" >&2
    exit 2
  fi
  architectures+=("$arch")
  mapfile -t -O "${#packages[@]}" packages < <(foreign_packages "$arch")
  shift
done
packages+=("$@")

sudo_cmd=()
if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi

updated=0
# Read whole first: grep -q stops at the first match, and under pipefail the
# writer's broken pipe would count as "missing".
foreign="$(dpkg --print-foreign-architectures)"
for arch in "${architectures[@]}"; do
  if ! grep -qx "$arch" <<<"$foreign"; then
    echo "adding the $arch architecture"
    "${sudo_cmd[@]}" dpkg --add-architecture "$arch"
    updated=1
  fi
done
if ((updated)); then "${sudo_cmd[@]}" apt-get update -qq; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  # Listed once each (the architectures share qemu-user and the headers).
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
  echo "installing: ${missing[*]}"
  if ((!updated)); then "${sudo_cmd[@]}" apt-get update -qq; fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
