#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in a Release build
# (build/bench) and runs them: every figure with its floor and their ratio.
#   tools/bench.sh [google-benchmark flags...]   e.g. --benchmark_filter=call/
# A full run rewrites bench/RESULTS.md; a run with --benchmark_filter writes
# its partial table to RESULTS.md in the build directory instead.
# QUORVEL_BENCH_DIR changes the build directory, QUORVEL_BENCH_RESULTS the
# results file.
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
