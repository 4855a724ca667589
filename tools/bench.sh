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
# them out.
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

machine="$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
if commit="$(git rev-parse --short HEAD 2>/dev/null)"; then
  git diff --quiet HEAD -- || commit="$commit with local changes"
else
  commit="outside git"
fi
echo "machine: $machine"
export QUORVEL_BENCH_RESULTS="$results" QUORVEL_BENCH_MACHINE="$machine" \
  QUORVEL_BENCH_BUILD="Release ($dir), commit $commit"
exec "$dir/bench/quorvel_bench" "$@"
