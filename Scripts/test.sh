#!/usr/bin/env bash
# Installs what is missing, builds quietly (Scripts/build.sh: JOBS, Build/<preset>/build.log)
# and runs every test through CTest.
#   Scripts/test.sh              Release build
#   Scripts/test.sh --clang      Release build made with clang
#   Scripts/test.sh --sanitize   AddressSanitizer and UndefinedBehaviorSanitizer build
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Preset="release"
if [ $# -gt 1 ]; then
	echo "Usage: Scripts/test.sh [--clang | --sanitize]" >&2
	exit 2
fi
case "${1:-}" in
	"") ;;
	--clang) Preset="clang" ;;
	--sanitize)
		Preset="asan"
		export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
		export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
		;;
	*)
		echo "Usage: Scripts/test.sh [--clang | --sanitize]" >&2
		exit 2
		;;
esac
"$Root/Scripts/setup.sh"
"$Root/Scripts/build.sh" "$Preset"
cd "$Root"
ctest --preset "$Preset" -j "${JOBS:-$(nproc)}"
