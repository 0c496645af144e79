#!/usr/bin/env bash
# Configures and builds one preset (release, debug, clang, asan or fuzz), quietly:
#   Scripts/build.sh [preset] [target...]     (default: release, every target)
# Prints one line saying what it builds and writes the whole log to
# Build/<preset>/build.log; on failure prints the log's last lines and its path
# and exits non-zero. JOBS sets the number of parallel compile jobs (default:
# the machine's cores).
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Preset="${1:-release}"
Targets=("${@:2}")
Jobs="${JOBS:-$(nproc)}"
case "$Preset" in
	release | debug | clang | asan | fuzz) ;;
	*)
		echo "Usage: Scripts/build.sh [release | debug | clang | asan | fuzz] [target...]; '$Preset' is no preset." >&2
		exit 2
		;;
esac
if ! [[ "$Jobs" =~ ^[1-9][0-9]*$ ]]; then
	echo "JOBS must be a positive whole number, not '$Jobs'." >&2
	exit 2
fi
cd "$Root"
# Paths inside the project are hashed relative to it, so a fresh clone in
# another folder reuses the compiler cache.
export CCACHE_BASEDIR="$Root"
export CCACHE_NOHASHDIR=true
Log="Build/$Preset/build.log"
mkdir -p "Build/$Preset"
echo "Building $Preset${Targets[*]:+ (${Targets[*]})} with $Jobs jobs; log in $Log"
TargetArguments=()
if [ ${#Targets[@]} -gt 0 ]; then
	TargetArguments=(--target "${Targets[@]}")
fi
if ! { cmake --preset "$Preset" && cmake --build --preset "$Preset" --parallel "$Jobs" "${TargetArguments[@]}" -- -k 0; } >"$Log" 2>&1; then
	echo "The $Preset build failed; the end of $Root/$Log:" >&2
	tail -n 40 "$Log" >&2
	echo "The whole log: $Root/$Log" >&2
	exit 1
fi
