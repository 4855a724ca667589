#!/usr/bin/env bash
# ./quorvel run [SCRIPT] [--json]: installs what is missing and builds (quietly;
# the build's output is shown only when it fails), then runs the event script
# in a real JVM (java -Xcheck:jni) with the library loaded as the game loads
# it. Without a script, a prompt reads statements. The language: docs/scripts.md.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
log="$root/build/run-build.log"
mkdir -p "$root/build"
if ! "$root/tools/build.sh" >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "quorvel run: the build failed; the whole log is in $log" >&2
  exit 1
fi
runner="$root/build/dev/tools/runner/quorvel-runner"
if [ ! -x "$runner" ]; then
  echo "quorvel run: the runner was not built ($runner is missing); see $log" >&2
  exit 1
fi
exec "$runner" "$@"
