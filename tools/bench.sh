#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in a Release build
# (build/bench) and runs them: every figure with its floor and their ratio.
#   tools/bench.sh [google-benchmark flags...]   e.g. --benchmark_filter=call/
# A full run rewrites bench/RESULTS.md; a run with --benchmark_filter writes
# its partial table to RESULTS.md in the build directory instead.
# QUORVEL_BENCH_DIR changes the build directory, QUORVEL_BENCH_RESULTS the
# results file. The load figures of the 32-bit x86 build come from its own
# Release build of the load program (build/bench-i386), run under qemu-i386
# where this machine cannot run 32-bit programs; QUORVEL_BENCH_I386=0 leaves
# them out. The libc++ builds' load figures come the same way (below).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
dir="${QUORVEL_BENCH_DIR:-build/bench}"

case "$dir" in /*) build="$dir" ;; *) build="$root/$dir" ;; esac
results="$root/bench/RESULTS.md"
for arg in "$@"; do
  case "$arg" in --benchmark_filter*) results="$build/RESULTS.md" ;; esac
done
results="${QUORVEL_BENCH_RESULTS:-$results}"

tools/install-deps.sh >&2
cmake --preset bench -B "$dir" >&2
cmake --build "$dir" --target quorvel_bench >&2

if [ "${QUORVEL_BENCH_I386:-1}" != 0 ]; then
  tools/install-deps.sh --i386 >&2
  cmake -S . -B "$dir-i386" -G Ninja --toolchain cmake/toolchains/i386-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON -DQUORVEL_TESTS=OFF >&2
  cmake --build "$dir-i386" --target quorvel_load >&2
  load32="$dir-i386/bench/quorvel_load"
  case "$load32" in /*) ;; *) load32="$root/$load32" ;; esac
  if ! "$load32" read /dev/null >/dev/null 2>&1; then load32="$(command -v qemu-i386) $load32"; fi
  export QUORVEL_BENCH_LOAD_I386="$load32"
fi

# libcxx_load ARCH TOOLCHAIN QEMU: builds the load program of a libc++
# cross build (build/bench-libcxx-ARCH) and prints the command that runs
# it. Debian's libc++ of a foreign architecture cannot be installed beside
# the amd64 one, so its two packages are unpacked into
# build/bench-libcxx-ARCH-root.
libcxx_load() {
  local arch=$1 toolchain=$2 qemu=$3 root="$build-libcxx-$1-root" load
  if [ ! -f "$root/usr/lib/llvm-16/lib/libc++.a" ]; then
    mkdir -p "$root/debs"
    (cd "$root/debs" && apt-get download "libc++-16-dev:$arch" "libc++abi-16-dev:$arch") >&2
    for deb in "$root"/debs/*.deb; do dpkg-deb -x "$deb" "$root"; done
  fi
  cmake -S . -B "$dir-libcxx-$arch" -G Ninja --toolchain "cmake/toolchains/$toolchain" \
    -DQUORVEL_LIBCXX_ROOT="$root" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON -DQUORVEL_TESTS=OFF >&2
  cmake --build "$dir-libcxx-$arch" --target quorvel_load >&2
  load="$build-libcxx-$arch/bench/quorvel_load"
  if ! "$load" read /dev/null >/dev/null 2>&1; then load="$(command -v "$qemu") $load"; fi
  echo "$load"
}

# The load figures of libc++ builds (LLVM's libc++, the NDK's standard
# library): their own Release builds of the load program, 64-bit (the
# libcxx preset, build/bench-libcxx) and 32-bit x86; and the armhf one
# (armeabi-v7a's layout) for where the bytes go. QUORVEL_BENCH_LIBCXX=0
# leaves them out.
libcxx_armhf=""
if [ "${QUORVEL_BENCH_LIBCXX:-1}" != 0 ]; then
  tools/install-deps.sh --libcxx >&2
  cmake --preset libcxx -B "$dir-libcxx" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON -DQUORVEL_TESTS=OFF >&2
  cmake --build "$dir-libcxx" --target quorvel_load >&2
  export QUORVEL_BENCH_LOAD_LIBCXX="$build-libcxx/bench/quorvel_load"
  if [ "${QUORVEL_BENCH_I386:-1}" != 0 ]; then
    QUORVEL_BENCH_LOAD_LIBCXX_I386="$(libcxx_load i386 i386-linux-gnu-libcxx.cmake qemu-i386)"
    export QUORVEL_BENCH_LOAD_LIBCXX_I386
  fi
  tools/install-deps.sh --armhf >&2
  libcxx_armhf="$(libcxx_load armhf arm-linux-gnueabihf-libcxx.cmake qemu-arm)"
fi

machine="$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
if commit="$(git rev-parse --short HEAD 2>/dev/null)"; then
  git diff --quiet HEAD -- || commit="$commit with local changes"
else
  commit="outside git"
fi
echo "machine: $machine"
export QUORVEL_BENCH_RESULTS="$results" QUORVEL_BENCH_MACHINE="$machine" \
  QUORVEL_BENCH_BUILD="Release ($dir), commit $commit"
"$dir/bench/quorvel_bench" "$@"

# Where the bytes go, per build: the layout decides these, so they follow
# the figures in the same file (docs/benchmarks.md says how they are taken).
kinds() {
  echo
  echo "### $1"
  echo
  $2 kinds
}
{
  echo
  echo "## Where the bytes go"
  echo
  echo "The heap one value takes beyond its slot, per build ([how](../docs/benchmarks.md#where-the-bytes-go))."
  kinds "x86-64, libstdc++" "$dir/bench/quorvel_load"
  if [ -n "${QUORVEL_BENCH_LOAD_LIBCXX:-}" ]; then kinds "x86-64, libc++ (the phone's)" "$QUORVEL_BENCH_LOAD_LIBCXX"; fi
  if [ -n "${QUORVEL_BENCH_LOAD_I386:-}" ]; then kinds "i386, libstdc++" "$QUORVEL_BENCH_LOAD_I386"; fi
  if [ -n "${QUORVEL_BENCH_LOAD_LIBCXX_I386:-}" ]; then kinds "i386, libc++ (x86's)" "$QUORVEL_BENCH_LOAD_LIBCXX_I386"; fi
  if [ -n "$libcxx_armhf" ]; then kinds "ARMv7 hard-float, libc++ (armeabi-v7a's)" "$libcxx_armhf"; fi
} >>"$results"
