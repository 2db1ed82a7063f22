#!/usr/bin/env bash
# Builds the game as a web page into build-web/ (index.html, brumblewick.js, brumblewick.wasm,
# brumblewick.data) with emscripten, or serves a built page on this machine only.
#
#   scripts/web.sh                 build (the data from a desktop build of its own)
#   scripts/web.sh --serve [PORT]  serve the page on http://127.0.0.1:PORT/ (default 8080)
#
#   BW_WEB_DATA=DIR   take the game data from DIR, a desktop build's bin folder, instead
#   BW_WEB_OUT=DIR    put the page in DIR instead of build-web/
#   JOBS=N            build with N jobs (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${BW_WEB_OUT:-$root/build-web}")"
jobs="${JOBS:-$(nproc)}"

if [ "${1:-}" = "--serve" ]; then
  port="${2:-8080}"
  if [ ! -f "$out/brumblewick.wasm" ]; then
    echo "web.sh: nothing built in $out yet; run scripts/web.sh first" >&2
    exit 1
  fi
  echo "web.sh: serving $out on http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
[ $# -eq 0 ] || { sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }

"$root/scripts/deps.sh"
work="$root/build-web/.build" # everything on the way to the page
mkdir -p "$work" "$out"
# Debian's emscripten runs its JavaScript tools on the system's node modules.
export NODE_PATH=/usr/share/nodejs

# The data and the picture converter, from a desktop build: the one named, or one of our own.
host="$work/host"
if [ -n "${BW_WEB_DATA:-}" ]; then
  data="$(realpath "$BW_WEB_DATA")"
  [ -d "$data/gfx" ] || { echo "web.sh: $data holds no game data (gfx/)" >&2; exit 1; }
else
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$host" -j "$jobs" --target data
  data="$host/bin"
fi
tvimage="$data/tvimage"
if [ ! -x "$tvimage" ]; then
  [ -f "$host/build.ninja" ] ||
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$host" -j "$jobs" --target tvimage
  tvimage="$host/bin/tvimage"
fi

# The page's data: the game's folders, each DDS or BMP picture repacked as PNG where that is
# smaller (the engine tells pictures by their first bytes, so names stay). Sounds stay WAVE.
stage="$work/data"
rm -rf "$stage"
mkdir -p "$stage"
for d in gfx lvl sfx splash defaults; do
  [ -d "$data/$d" ] && cp -r "$data/$d" "$stage/"
done
repack() {
  local pic="$1" png="$1.png.tmp"
  "$tvimage" "$pic" "$png" alpha >/dev/null
  if [ "$(stat -c %s "$png")" -lt "$(stat -c %s "$pic")" ]; then mv "$png" "$pic"; else rm "$png"; fi
}
export -f repack
export tvimage
find "$stage" -type f \( -iname '*.dds' -o -iname '*.bmp' \) -print0 |
  xargs -0 -n 8 -P "$jobs" bash -c 'for p; do repack "$p"; done' _

# pugixml for emscripten, from Debian's source package of the version the desktop build uses
# (the binary package ships no source). A private apt list of deb-src lines: the system's apt
# configuration is not touched.
pugi="$work/pugixml"
if [ ! -f "$pugi/src/pugixml.cpp" ]; then
  version="$(dpkg-query -W -f '${Version}' libpugixml-dev)"
  apt="$work/apt"
  rm -rf "$apt" && mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  chmod -R a+rX "$apt"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt/sources.list"
  opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=/nonexistent"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
  apt-get "${opts[@]}" -qq update
  (cd "$apt" && apt-get "${opts[@]}" -qq source --download-only "pugixml=$version")
  rm -rf "$pugi" && mkdir -p "$pugi"
  tar -xzf "$apt"/pugixml_*.orig.tar.gz -C "$pugi" --strip-components=1
fi

# The program. Emscripten keeps its prebuilt libraries in a cache it also writes a lock into: a
# player who cannot write the system's gets a copy.
if [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$work/emscripten-cache"
  [ -d "$EM_CACHE" ] || cp -r /usr/share/emscripten/cache "$EM_CACHE"
fi
wasm="$work/wasm"
emcmake cmake -S "$root" -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBW_WEB_DATA_DIR="$stage" -DBW_PUGIXML_SOURCE_DIR="$pugi" >/dev/null
# The data is packed at link time: a new stage means a new link.
rm -f "$wasm/bin/brumblewick.js"
cmake --build "$wasm" -j "$jobs"
for f in index.html brumblewick.js brumblewick.wasm brumblewick.data; do
  cp "$wasm/bin/$f" "$out/$f"
done
echo "web.sh: the page is in $out:"
(cd "$out" && du -b index.html brumblewick.js brumblewick.wasm brumblewick.data)
echo "web.sh: scripts/web.sh --serve serves it on http://127.0.0.1:8080/"
