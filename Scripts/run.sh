#!/usr/bin/env bash
# Installs what is missing, builds Release and plays the sample session headless:
#   Scripts/run.sh [-Map=/Game/Maps/NAME] [-Seconds=S] [-Seed=N] [-SavedDir=DIR] [other game arguments]
# The span defaults to 60 s of game time and the seed to 1; the map to the
# configured default (/Game/Maps/Hollow) and the saved folder to Saved/.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$Root/Scripts/setup.sh"
"$Root/Scripts/build.sh" release
Span=(-Seconds=60)
Seed=(-Seed=1)
for Argument in "$@"; do
	case "$Argument" in
		-Seconds=* | -Frames=*) Span=() ;;
		-Seed=*) Seed=() ;;
	esac
done
cd "$Root"
exec "$Root/Build/release/bin/Wrenhollow" -ProjectDir="$Root" "${Span[@]}" "${Seed[@]}" "$@"
