#!/usr/bin/env bash
# Builds the libFuzzer targets and the game with clang (the fuzz preset: the
# address and undefined-behaviour sanitizers), writes the seed corpus with the slot writer
# and fuzzes for a short while; then the same for the Steam bridge's lobby chat
# decoder and IPv4 text parser, the script text-file loader, the rich-text
# markup parser, the ini configuration (seeded with the project's own
# Config/ files), the game's own saves (seeded with the saves a short session
# of the game writes and one of each save class) and the content text-package
# reader (seeded with the project's Content/ files).
#   Scripts/fuzz.sh [seconds]     (default 60)
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Seconds="${1:-60}"
if [ $# -gt 1 ] || ! [[ "$Seconds" =~ ^[1-9][0-9]*$ ]]; then
	echo "Usage: Scripts/fuzz.sh [seconds]   (a whole number above 0 for each fuzzer; default 60)" >&2
	exit 2
fi
Build="$Root/Build/fuzz"
"$Root/Scripts/setup.sh"
# The game is built too, so that every game module compiles with clang and its sanitizers.
"$Root/Scripts/build.sh" fuzz SaveGameLoaderFuzzer SteamBridgeFuzzer TextFileLoaderFuzzer RichTextMarkupFuzzer ConfigIniFuzzer \
	GameSaveFuzzer ContentPackageFuzzer WrenhollowGame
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

# The text-file loader: one seed per byte-order mark, none, and a UTF-16 mark with an odd byte count.
TextCorpus="$Build/TextFileCorpus"
rm -rf "$TextCorpus"
mkdir -p "$TextCorpus"
printf 'Gr\xc3\xbc\xc3\x9fe \xf0\x9d\x84\x9e\r\nzwei' >"$TextCorpus/utf8"
printf '\xef\xbb\xbfGr\xc3\xbc\xc3\x9fe' >"$TextCorpus/utf8-bom"
printf '\xff\xfeG\x00r\x00\xfc\x00\x34\xd8\x1e\xdd' >"$TextCorpus/utf16le"
printf '\xfe\xff\x00G\x00r\x00\xfc\xd8\x34\xdd\x1e' >"$TextCorpus/utf16be"
printf '\xff\xfeA\x00B' >"$TextCorpus/utf16-odd"
printf '\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\x80' >"$TextCorpus/ill-formed"
"$Build/bin/TextFileLoaderFuzzer" -max_total_time="$Seconds" -max_len=4096 -timeout=10 -print_final_stats=1 "$TextCorpus"

# The rich-text markup: UTF-16 code units, little-endian.
MarkupCorpus="$Build/RichTextMarkupCorpus"
rm -rf "$MarkupCorpus"
mkdir -p "$MarkupCorpus"
printf '<t>ab</>c' | iconv -f UTF-8 -t UTF-16LE >"$MarkupCorpus/tagged"
printf '<img id="x" w="0x10"/>&lt;&amp;\n<b>unclosed' | iconv -f UTF-8 -t UTF-16LE >"$MarkupCorpus/mixed"
"$Build/bin/RichTextMarkupFuzzer" -max_total_time="$Seconds" -max_len=2048 -timeout=10 -print_final_stats=1 "$MarkupCorpus"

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

# The game's own saves: what a short session writes (world saves and their
# backups, the challenge files), and one save of each class from the fuzzer.
GameSaveCorpus="$Build/GameSaveCorpus"
SessionSaved="$Build/GameSaveSession"
rm -rf "$GameSaveCorpus" "$SessionSaved"
mkdir -p "$GameSaveCorpus"
"$Build/bin/Wrenhollow" -ProjectDir="$Root" -SavedDir="$SessionSaved" -Seconds=30 -Seed=1 >/dev/null
find "$SessionSaved/SaveGames" -type f -exec cp {} "$GameSaveCorpus/" \;
ls "$GameSaveCorpus"/World0.sav "$GameSaveCorpus"/Challenges >/dev/null
WH_FUZZ_SEED_DIR="$GameSaveCorpus" "$Build/bin/GameSaveFuzzer" -runs=0 "$GameSaveCorpus"
"$Build/bin/GameSaveFuzzer" -max_total_time="$Seconds" -max_len=16384 -timeout=10 -print_final_stats=1 "$GameSaveCorpus"

# The content text-package reader: every package file of the project.
ContentCorpus="$Build/ContentPackageCorpus"
rm -rf "$ContentCorpus"
mkdir -p "$ContentCorpus"
find "$Root/Content" -type f \( -name '*.asset' -o -name '*.map' \) | while read -r Package; do
	cp "$Package" "$ContentCorpus/$(basename "$(dirname "$Package")")-$(basename "$Package")"
done
"$Build/bin/ContentPackageFuzzer" -max_total_time="$Seconds" -max_len=16384 -timeout=10 -print_final_stats=1 "$ContentCorpus"
