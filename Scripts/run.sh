#!/usr/bin/env bash
# Installs what is missing, builds Release and plays the sample session headless:
#   Scripts/run.sh [-Map=NAME] [-Seconds=S | -Frames=N] [-Seed=N] [-SavedDir=DIR] [other game arguments, --help]
# The span defaults to 60 s of game time and the seed to 1; the map to the
# configured default (/Game/Maps/Hollow) and the saved folder to Saved/.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$Root/Scripts/setup.sh"
"$Root/Scripts/build.sh" release
Span=(-Seconds=60)
Seed=(-Seed=1)
# The game's option names take any case; asking for the usage adds nothing.
shopt -s nocasematch
for Argument in "$@"; do
	case "$Argument" in
		-Seconds=* | -Frames=*) Span=() ;;
		-Seed=*) Seed=() ;;
		-help | --help | -h) Span=() Seed=() ;;
	esac
done
shopt -u nocasematch
# From the caller's folder, against which the game takes relative folders (-SavedDir=...).
exec "$Root/Build/release/bin/Wrenhollow" -ProjectDir="$Root" "${Span[@]}" "${Seed[@]}" "$@"
