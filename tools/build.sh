#!/usr/bin/env bash
# Installs what is missing, then configures and builds the host build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
tools/install-deps.sh >&2
cmake --preset dev "$@" >&2
cmake --build --preset dev >&2
