#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every suite.
#   tools/test.sh [STAGE...]       default: dev asan fuzz i386 i386-jvm, in that order
#   dev    host build (g++), every suite
#   asan   clang-14 with AddressSanitizer, UndefinedBehaviorSanitizer and
#          LeakSanitizer, every suite (the JVM ones included)
#   fuzz   a short run of each fuzz target from its seed corpus (asan build);
#          QUORVEL_FUZZ_RUNS (100000) and QUORVEL_FUZZ_SECONDS (60) bound each
#   i386   g++ -m32 build; the headless suites run under qemu-i386; then
#          android/ is compiled against Android's own jni.h, 32- and 64-bit
#          (tools/android-jni-check.sh)
#   i386-jvm  the same build's JVM suites (tests/android, tests/runner:
#          label jvm) in Debian's 32-bit Zero VM under
#          qemu-i386, with -Xcheck:jni
# Each stage prints its time; a summary follows at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

stages=("$@")
if ((${#stages[@]} == 0)); then stages=(dev asan fuzz i386 i386-jvm); fi

fuzz_targets=(parse_roundtrip sequence large_objects dump_compare)
# Per-target flags (none today: all run with the leak check on, since the
# headless host's records are cleared after every input).
declare -A fuzz_flags=([parse_roundtrip]="" [sequence]="" [large_objects]="" [dump_compare]="")

stage_dev() {
  tools/build.sh
  ctest --preset dev -j2
}

build_asan() {
  tools/install-deps.sh >&2
  cmake --preset asan >&2
  cmake --build --preset asan "$@" >&2
}

stage_asan() {
  build_asan
  ctest --preset asan -j2
}

# In a subshell: the sanitizer options stay with this stage.
stage_fuzz() (
  build_asan --target "${fuzz_targets[@]/#/fuzz_}"
  # The sanitizers' options as ctest --preset asan sets them.
  source tools/sanitizer-options.sh
  local artifacts="$root/build/asan/fuzz-artifacts"
  mkdir -p "$artifacts"
  for target in "${fuzz_targets[@]}"; do
    local scratch
    scratch="$(mktemp -d)"
    echo "fuzzing $target: ${QUORVEL_FUZZ_RUNS:-100000} runs at most, ${QUORVEL_FUZZ_SECONDS:-60} s at most"
    # New inputs go to the scratch folder (first); the seeds are only read.
    "build/asan/fuzz/fuzz_$target" ${fuzz_flags[$target]} -runs="${QUORVEL_FUZZ_RUNS:-100000}" \
      -max_total_time="${QUORVEL_FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/$target-" -print_final_stats=1 \
      "$scratch" "fuzz/corpus/$target" 2>&1 | grep -vE '^#[0-9]+\s+(NEW|REDUCE|pulse)' || { rm -rf "$scratch"; return 1; }
    rm -rf "$scratch"
  done
)

build_i386() {
  tools/install-deps.sh --i386 >&2
  cmake --preset i386 >&2
  cmake --build --preset i386 >&2
}

stage_i386() {
  build_i386
  ctest --preset i386 -j2
  tools/android-jni-check.sh
}

stage_i386_jvm() {
  build_i386
  ctest --preset i386-jvm -j2
}

summary=()
report() {
  ((${#summary[@]})) && printf '%s\n' "stage times:" "${summary[@]}"
  return 0
}
trap report EXIT

for stage in "${stages[@]}"; do
  run="stage_${stage//-/_}"
  if ! declare -F "$run" >/dev/null; then
    echo "unknown stage '$stage' (dev, asan, fuzz, i386, i386-jvm)" >&2
    exit 2
  fi
  start=$SECONDS
  echo "== stage $stage"
  "$run"
  summary+=("  $stage: $((SECONDS - start)) s")
done
