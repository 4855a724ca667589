#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in a Release build
# (build/bench) and runs them: every figure with its floor and their ratio.
#   tools/bench.sh [google-benchmark flags...]   e.g. --benchmark_filter=call/
# The build directory can be changed with QUORVEL_BENCH_DIR.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
dir="${QUORVEL_BENCH_DIR:-build/bench}"

tools/install-deps.sh >&2
cmake --preset bench -B "$dir" >&2
cmake --build "$dir" --target quorvel_bench >&2

echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
exec "$dir/bench/quorvel_bench" "$@"
