#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build needs that is missing.
# Silent when nothing is missing; otherwise one line, with apt-get's output in
# Build/setup.log (its last lines shown when it fails).
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

Packages=(
	g++ cmake ninja-build ccache pkg-config python3
	libgtest-dev libgmock-dev libbenchmark-dev
	libssl-dev
	clang libclang-rt-dev
	libbullet-dev
	libabsl-dev
	libfreetype-dev libharfbuzz-dev fonts-dejavu-core
	librecast-dev
	libcurl4-openssl-dev nlohmann-json3-dev
	libxxhash-dev
)

Missing=()
for Package in "${Packages[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$Package" 2>/dev/null | grep -q "install ok installed"; then
		Missing+=("$Package")
	fi
done

if [ ${#Missing[@]} -eq 0 ]; then
	exit 0
fi

Sudo=""
if [ "$(id -u)" -ne 0 ]; then
	Sudo="sudo"
fi
Log="$Root/Build/setup.log"
mkdir -p "$Root/Build"
echo "Installing ${Missing[*]}; log in $Log"
if ! { $Sudo apt-get update -qq &&
	DEBIAN_FRONTEND=noninteractive $Sudo apt-get install -y -qq --no-install-recommends "${Missing[@]}"; } >"$Log" 2>&1; then
	echo "Installing failed; the end of $Log:" >&2
	tail -n 20 "$Log" >&2
	exit 1
fi
