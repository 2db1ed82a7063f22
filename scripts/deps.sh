#!/usr/bin/env bash
# Installs the Debian packages that are missing, from the machine's own apt configuration, and
# does nothing when all are there. One list in two parts:
#
#   scripts/deps.sh game   what building and running the game needs (scripts/play.sh)
#   scripts/deps.sh        that, and what the tests, fuzzers, packages and web build add
#
# Every tool a test runs is named here: a test never skips for a missing package.
set -euo pipefail
case "${1:-all}" in
game) want=game ;;
all) want=all ;;
*)
  sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
  ;;
esac

game_packages=(
  # the compiler and the build
  cmake ninja-build g++ pkg-config
  # the libraries of the game and the launcher (OpenAL Soft is loaded at run time)
  libsdl2-dev libepoxy-dev libopenal-dev libopenal1 libstb-dev libpugixml-dev libsimpleini-dev
  libfltk1.3-dev libxext-dev
  # the data builder: pictures drawn with cairo, the console font baked from DejaVu Sans Mono
  libcairo2-dev fonts-dejavu-core
)
test_packages=(
  # the tests: frameworks, a virtual display and its input, reference decoders, installed-file
  # checkers
  libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick sox desktop-file-utils appstream
  # a window manager for the full-screen test, and xprop to see it is up
  openbox x11-utils
  # the fuzz targets: clang with libFuzzer and the sanitizer runtimes, and the symbolizer that
  # puts file and line into sanitizer reports
  clang libclang-rt-14-dev llvm
  # the random-input soak's driver; it also serves the browser build (scripts/web.sh --serve)
  python3
  # the browser build: the C++ to WebAssembly compiler (it runs on node), a browser that draws
  # WebGL 2 without a GPU for its test, and npm for the test's browser driver
  emscripten nodejs npm chromium
  # the Debian package (scripts/package.sh): CPack's shared-library dependencies come from
  # dpkg-shlibdeps, and lintian (which reads files through `file`) checks the result
  dpkg-dev lintian file
)
packages=("${game_packages[@]}")
[ "$want" = all ] && packages+=("${test_packages[@]}")

# A name counts as there when a package of that name is installed, or when an installed package
# provides it (NodeSource's nodejs provides npm and conflicts with Debian's).
provided=" $(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
  awk '/^ii/ { $1 = ""; print }' | sed -E 's/ \([^)]*\)//g; s/,/ /g' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && continue
  [[ "$provided" == *" $p "* ]] && continue
  missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "deps.sh: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
