#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
tools/build.sh
ctest --preset dev -j2
