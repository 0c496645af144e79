#!/usr/bin/env bash
# Runs every Google Benchmark binary of the Release build, after building it quietly:
#   Scripts/bench.sh           each binary in full, pinned to core CPU (default 0), 5 repetitions, medians
#   Scripts/bench.sh --smoke   each benchmark family briefly (a tiny minimum time), in its own process, as CI does
# Each binary's output goes to Build/release/bench/<binary>.log. Exits 1 when any
# binary exits with a non-zero status (at exit included), naming it, its status and its log.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Mode="${1:-full}"
[ $# -le 1 ] || Mode="$*"
case "$Mode" in
	full | --smoke) ;;
	*)
		echo "Usage: Scripts/bench.sh [--smoke]" >&2
		exit 2
		;;
esac
"$Root/Scripts/setup.sh"
"$Root/Scripts/build.sh" release
Logs="$Root/Build/release/bench"
mkdir -p "$Logs"
Failed=()
# Report NAME STATUS LOG START: says how a binary that exited with a non-zero status ended.
Report() {
	local Signal=""
	if [ "$2" -gt 128 ]; then
		Signal=" (signal $(kill -l $(($2 - 128)) 2>/dev/null || echo $(($2 - 128))))"
	fi
	echo "$1 exited with status $2$Signal after $((SECONDS - $4)) s; the end of $3:" >&2
	tail -n 15 "$3" >&2
	Failed+=("$1")
}
# Smoke: each benchmark family in a process of its own, so that a fault at exit
# (after the family's work) shows wherever it hides, at every size, each measured briefly.
Smoke() {
	local Binary="$1" Name="$2" Log="$3" Start=$SECONDS Status=0 Family Families=0
	"$Binary" --benchmark_list_tests >"$Log" 2>&1 || Status=$?
	if [ "$Status" -ne 0 ]; then
		Report "$Name --benchmark_list_tests" "$Status" "$Log" "$Start"
		return
	fi
	while IFS= read -r Family; do
		Families=$((Families + 1))
		"$Binary" --benchmark_filter="$Family" --benchmark_min_time=0.001 >"$Log.family" 2>&1 || Status=$?
		cat "$Log.family" >>"$Log"
		if [ "$Status" -ne 0 ]; then
			Report "$Name --benchmark_filter='$Family'" "$Status" "$Log" "$Start"
			Status=0
		fi
	done < <(python3 "$Root/Scripts/BenchmarkFamilies.py" <"$Log")
	rm -f "$Log.family"
	echo "$Name: $Families families in $((SECONDS - Start)) s"
}
for Binary in "$Root"/Build/release/bin/*Benchmarks; do
	Name="$(basename "$Binary")"
	Log="$Logs/$Name.log"
	if [ "$Mode" = --smoke ]; then
		Smoke "$Binary" "$Name" "$Log"
		continue
	fi
	Start=$SECONDS
	Status=0
	taskset -c "${CPU:-0}" "$Binary" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$Log" 2>&1 ||
		Status=$?
	if [ "$Status" -eq 0 ]; then
		echo "$Name: $(grep -c '^BM_' "$Log") results in $((SECONDS - Start)) s"
	else
		Report "$Name" "$Status" "$Log" "$Start"
	fi
done
if [ ${#Failed[@]} -gt 0 ]; then
	echo "Benchmark binaries that failed: ${Failed[*]}" >&2
	exit 1
fi
