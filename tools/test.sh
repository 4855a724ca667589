#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every suite.
#   tools/test.sh [STAGE...]   default: dev asan fuzz libcxx i386 i386-jvm arm64 armhf armhf-jvm,
#                              in that order
#   dev    host build (g++), every suite
#   asan   clang-14 with AddressSanitizer, UndefinedBehaviorSanitizer and
#          LeakSanitizer, every suite (the JVM ones included)
#   fuzz   a short run of each fuzz target from its seed corpus (the asan
#          build's); QUORVEL_FUZZ_RUNS (100000) and QUORVEL_FUZZ_SECONDS (60)
#          bound each
#   libcxx host build with clang-16 and LLVM's libc++ (the phone's standard
#          library, linked into libQuorvel.so as the NDK's c++_static is),
#          every suite
#   i386   32-bit x86 build (Debian's cross compiler); the headless suites
#          run under qemu-i386; then android/ is compiled against Android's
#          own jni.h for x86 and x86_64 (tools/android-jni-check.sh)
#   i386-jvm  the same build's JVM suites (tests/android, tests/runner:
#          label jvm) in Debian's 32-bit Zero VM under qemu-i386, with
#          -Xcheck:jni
#   arm64  64-bit ARM build (Debian's cross compiler); every suite under
#          qemu-aarch64, the JVM ones in the arm64 Zero VM with -Xcheck:jni;
#          then android/ against Android's jni.h for arm64-v8a
#   armhf  32-bit ARM build (hard-float ARMv7); the headless suites under
#          qemu-arm; then android/ against Android's jni.h for armeabi-v7a
#   armhf-jvm  the same build's JVM suites in the armhf Zero VM under
#          qemu-arm
# Each configuration is built once per run, whatever number of stages use
# it. Each stage prints its time, split into building and running; a
# summary follows at the end. Builds, test runs and fuzz targets use one
# job per core, no more than one per GiB of free memory; QUORVEL_JOBS sets
# the number.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

stages=("$@")
all_stages=(dev asan fuzz libcxx i386 i386-jvm arm64 armhf armhf-jvm)
if ((${#stages[@]} == 0)); then stages=("${all_stages[@]}"); fi

# One job per core, bounded by the memory a compile of a test source or a
# test's VM may take (about 1 GiB each).
default_jobs() {
  local cores memory
  cores=$(nproc)
  memory=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
  if ((memory < 1)); then memory=1; fi
  echo $((cores < memory ? cores : memory))
}
jobs=${QUORVEL_JOBS:-$(default_jobs)}

fuzz_targets=(parse_roundtrip sequence large_objects dump_compare)
# Per-target flags (none today: all run with the leak check on, since the
# headless host's records are cleared after every input).
declare -A fuzz_flags=([parse_roundtrip]="" [sequence]="" [large_objects]="" [dump_compare]="")

# build <preset> [install-deps flag]: installs what the configuration needs,
# configures and builds it, once per run; the time goes to the stage's
# build share.
declare -A built=()
build_seconds=0
build() {
  local preset=$1
  shift
  if [ -n "${built[$preset]:-}" ]; then return 0; fi
  local start=$SECONDS
  tools/install-deps.sh "$@" >&2
  cmake --preset "$preset" >&2
  cmake --build --preset "$preset" -j"$jobs" >&2
  built[$preset]=1
  build_seconds=$((build_seconds + SECONDS - start))
}

stage_dev() {
  build dev
  ctest --preset dev -j"$jobs"
}

stage_asan() {
  build asan
  ctest --preset asan -j"$jobs"
}

# The fuzz targets come with the asan build (QUORVEL_FUZZ); run alone, this
# stage builds it.
stage_fuzz() {
  build asan
  fuzz_targets_run
}

# In a subshell: the sanitizer options stay with the fuzz runs. The targets
# run as many at a time as there are jobs, each with its own bounds as when
# they ran one after the other; each one's output is printed whole when it
# ends.
fuzz_targets_run() (
  # The sanitizers' options as ctest --preset asan sets them.
  source tools/sanitizer-options.sh
  local artifacts="$root/build/asan/fuzz-artifacts" logs status=0
  mkdir -p "$artifacts"
  logs="$(mktemp -d)"
  local -a pending=("${fuzz_targets[@]}")
  while ((${#pending[@]})); do
    local -a batch=("${pending[@]:0:$jobs}") pids=()
    pending=("${pending[@]:$jobs}")
    for target in "${batch[@]}"; do
      fuzz_target "$target" "$artifacts" >"$logs/$target" 2>&1 &
      pids+=($!)
    done
    for i in "${!batch[@]}"; do
      wait "${pids[$i]}" || status=1
      grep -vE '^#[0-9]+\s+(NEW|REDUCE|pulse)' "$logs/${batch[$i]}" || true
    done
  done
  rm -rf "$logs"
  return $status
)

# fuzz_target <target> <artifacts folder>: a short run from the seed corpus.
fuzz_target() {
  local target=$1 artifacts=$2 scratch status=0
  scratch="$(mktemp -d)"
  echo "fuzzing $target: ${QUORVEL_FUZZ_RUNS:-100000} runs at most, ${QUORVEL_FUZZ_SECONDS:-60} s at most"
  # New inputs go to the scratch folder (first); the seeds are only read.
  "build/asan/fuzz/fuzz_$target" ${fuzz_flags[$target]} -runs="${QUORVEL_FUZZ_RUNS:-100000}" \
    -max_total_time="${QUORVEL_FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$target-" -print_final_stats=1 \
    "$scratch" "fuzz/corpus/$target" || status=1
  rm -rf "$scratch"
  return $status
}

stage_libcxx() {
  build libcxx --libcxx
  ctest --preset libcxx -j"$jobs"
}

stage_i386() {
  build i386 --i386
  ctest --preset i386 -j"$jobs"
  tools/android-jni-check.sh x86 x86_64
}

stage_i386_jvm() {
  build i386 --i386
  ctest --preset i386-jvm -j"$jobs"
}

stage_arm64() {
  build arm64 --arm64
  ctest --preset arm64 -j"$jobs"
  tools/android-jni-check.sh arm64-v8a
}

stage_armhf() {
  build armhf --armhf
  ctest --preset armhf -j"$jobs"
  tools/android-jni-check.sh armeabi-v7a
}

stage_armhf_jvm() {
  build armhf --armhf
  ctest --preset armhf-jvm -j"$jobs"
}

summary=()
total=$SECONDS
report() {
  if ((${#summary[@]})); then
    printf '%s\n' "stage times:" "${summary[@]}" "  all: $((SECONDS - total)) s"
  fi
  return 0
}
trap report EXIT

for stage in "${stages[@]}"; do
  run="stage_${stage//-/_}"
  if ! declare -F "$run" >/dev/null; then
    echo "unknown stage '$stage' (${all_stages[*]})" >&2
    exit 2
  fi
  start=$SECONDS
  build_seconds=0
  echo "== stage $stage"
  "$run"
  took=$((SECONDS - start))
  summary+=("  $stage: $took s (building $build_seconds s, running $((took - build_seconds)) s)")
  echo "== stage $stage: $took s"
done
