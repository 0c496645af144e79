#!/usr/bin/env bash
# Builds the slot loader's libFuzzer target with clang (with the address and
# undefined-behaviour sanitizers), writes the seed corpus with the slot writer
# and fuzzes for a short while; then the same for the Steam bridge's lobby chat
# decoder and IPv4 text parser, and for the ini configuration (seeded with the
# project's own Config/ files).
#   Scripts/fuzz.sh [seconds]     (default 60)
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Seconds="${1:-60}"
Build="$Root/Build/fuzz"
"$Root/Scripts/setup.sh"
cmake -S "$Root" -B "$Build" -G Ninja \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DWH_SANITIZE=ON -DWH_BUILD_BENCHMARKS=OFF -DWH_BUILD_FUZZERS=ON \
	-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$Build" --target SaveGameLoaderFuzzer SteamBridgeFuzzer ConfigIniFuzzer
Fuzzer="$Build/bin/SaveGameLoaderFuzzer"
Corpus="$Build/SaveGameCorpus"
rm -rf "$Corpus"
mkdir -p "$Corpus"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
WH_FUZZ_SEED_DIR="$Corpus" "$Fuzzer" -runs=0 "$Corpus"
ls "$Corpus"/*.sav >/dev/null
"$Fuzzer" -max_total_time="$Seconds" -max_len=4096 -timeout=10 -print_final_stats=1 "$Corpus"

# The Steam bridge: the first byte picks the decoder (even: lobby chat body, odd: IPv4 text).
SteamCorpus="$Build/SteamBridgeCorpus"
rm -rf "$SteamCorpus"
mkdir -p "$SteamCorpus"
printf '\x00\x03\x00\x00\x00Hi\x00' >"$SteamCorpus/chat-ansi"
printf '\x00\xfe\xff\xff\xff\xe9\x00\x00\x00' >"$SteamCorpus/chat-utf16"
printf '\x01192.168.1.20' >"$SteamCorpus/ipv4"
printf '\x011.2.3.300..7' >"$SteamCorpus/ipv4-odd"
"$Build/bin/SteamBridgeFuzzer" -max_total_time="$Seconds" -max_len=9000 -timeout=10 -print_final_stats=1 "$SteamCorpus"

# The ini configuration: the first byte splits the rest into the default layer and the user layer.
ConfigCorpus="$Build/ConfigIniCorpus"
rm -rf "$ConfigCorpus"
mkdir -p "$ConfigCorpus"
for Ini in "$Root"/Config/*.ini; do
	Name="$(basename "$Ini" .ini)"
	{ printf '\xff'; cat "$Ini"; } >"$ConfigCorpus/$Name-default"
	{ printf '\x00'; cat "$Ini"; } >"$ConfigCorpus/$Name-user"
	{ printf '\x80'; cat "$Ini" "$Ini"; } >"$ConfigCorpus/$Name-both"
done
ls "$ConfigCorpus"/*-default >/dev/null
"$Build/bin/ConfigIniFuzzer" -max_total_time="$Seconds" -max_len=16384 -timeout=10 -print_final_stats=1 "$ConfigCorpus"
