#!/usr/bin/env bash
# Installs what is missing, builds Release and runs the game headless.
# Extra arguments go to the game, e.g. Scripts/run.sh -Frames=600 -Step=0.0166667
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$Root/Scripts/setup.sh"
"$Root/Scripts/build.sh" release
cd "$Root"
exec "$Root/Build/release/bin/Wrenhollow" -ProjectDir="$Root" "$@"
