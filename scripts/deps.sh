#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its data builder need, when any is
# missing. Does nothing when all are there.
set -euo pipefail
packages=(libsdl2-dev libepoxy-dev libopenal-dev libopenal1 libstb-dev libpugixml-dev
  libsimpleini-dev libfltk1.3-dev libxext-dev libcairo2-dev fonts-dejavu-core libgtest-dev libbenchmark-dev
  cmake ninja-build g++ pkg-config xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "deps.sh: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
