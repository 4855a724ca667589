#!/usr/bin/env bash
# A long fuzzing run of one target on the asan build.
#   tools/fuzz.sh TARGET [SECONDS] [JOBS]     TARGET: parse_roundtrip | sequence | large_objects | dump_compare
# New inputs collect in build/asan/fuzz-corpus/TARGET (the seeds in
# fuzz/corpus/TARGET are only read); a crash input lands in
# build/asan/fuzz-artifacts/. Copy a crash input to fuzz/regressions/TARGET/
# and the test suite replays it from then on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

target="${1:?usage: tools/fuzz.sh parse_roundtrip|sequence|large_objects|dump_compare [SECONDS] [JOBS]}"
seconds="${2:-3600}"
jobs="${3:-1}"
[ -d "fuzz/corpus/$target" ] || { echo "no fuzz target '$target'" >&2; exit 2; }

tools/install-deps.sh >&2
cmake --preset asan >&2
cmake --build --preset asan --target "fuzz_$target" >&2

corpus="build/asan/fuzz-corpus/$target"
artifacts="build/asan/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"
# The sanitizers' options as ctest --preset asan sets them.
source tools/sanitizer-options.sh
exec "build/asan/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -jobs="$jobs" -workers="$jobs" -artifact_prefix="$artifacts/$target-" -print_final_stats=1 \
  "$corpus" "fuzz/corpus/$target"
