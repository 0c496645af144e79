#!/usr/bin/env bash
# Configures and builds one preset (release, debug or asan): Scripts/build.sh [preset]
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Preset="${1:-release}"
cd "$Root"
# Paths inside the project are hashed relative to it, so a fresh clone in
# another folder reuses the compiler cache.
export CCACHE_BASEDIR="$Root"
export CCACHE_NOHASHDIR=true
cmake --preset "$Preset" >/dev/null
cmake --build --preset "$Preset" -- -k 0
