#!/usr/bin/env bash
# Builds the game as a web page with emscripten, or serves a built page on this machine only.
# The page folder holds the page alone, ready to upload: index.html, brumblewick.js,
# brumblewick.wasm and brumblewick.data. Everything on the way to it (a desktop build, the
# staged data, pugixml's source, the emscripten build) lives beside it, in the page folder's
# name plus "-work": build-web/ and build-web-work/ by default.
#
#   scripts/web.sh                 build (the data from a desktop build of its own)
#   scripts/web.sh --serve [PORT]  serve the page on http://127.0.0.1:PORT/ (default 8080)
#
#   BW_WEB_DATA=DIR   take the game data from DIR, a desktop build's bin folder, instead
#   BW_WEB_OUT=DIR    put the page in DIR instead of build-web/ (and the work in DIR-work)
#   JOBS=N            build with N jobs (default: the number of cores)
#
# pugixml is compiled from Debian's source package of the version the desktop build uses,
# fetched once through the machine's own apt configuration, read as source-package entries:
# one of its archives must serve source packages (as Debian's own do).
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
[ $# -eq 0 ] || { sed -n '2,/^set /{/^#/s/^# \{0,1\}//p}' "$0" >&2; exit 2; }

"$root/scripts/deps.sh"
work="$out-work" # everything on the way to the page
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
# (the binary package ships no source). The machine's own sources, each entry turned into a
# source-package (deb-src) one with the same archive, suites, components and keys, and lists and
# a cache of our own: the system's configuration and state stay untouched and no root is needed.
pugi="$work/pugixml"
if [ ! -f "$pugi/src/pugixml.cpp" ]; then
  read -r package version < <(dpkg-query -W -f '${source:Package} ${source:Version}\n' libpugixml-dev)
  apt="$work/apt"
  rm -rf "$apt" && mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  one_line='s/^([[:space:]]*)deb([[:space:]])/\1deb-src\2/'
  deb822='s/^types:.*/Types: deb-src/I'
  touch "$apt/sources.list"
  [ ! -f "$list" ] || sed -E "$one_line" "$list" >"$apt/sources.list"
  # Only the names apt itself reads: a part renamed to switch it off stays off.
  for f in "$parts"*.list "$parts"*.sources; do
    [ -f "$f" ] || continue
    case "$f" in
    *.list) sed -E "$one_line" "$f" >"$apt/sources.list.d/${f##*/}" ;;
    *) sed -E "$deb822" "$f" >"$apt/sources.list.d/${f##*/}" ;;
    esac
  done
  chmod -R a+rX "$apt"
  opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
  # An archive without source packages fails the update; whether one that has them holds
  # pugixml is for the fetch to tell.
  apt-get "${opts[@]}" -qq update >"$apt/apt.log" 2>&1 || true
  if ! (cd "$apt" && apt-get "${opts[@]}" -qq source --download-only "$package=$version") >>"$apt/apt.log" 2>&1; then
    cat "$apt/apt.log" >&2
    echo "web.sh: cannot fetch the source of $package $version, which the browser build compiles." >&2
    echo "web.sh: it comes from the archives of this machine's apt configuration ($list, $parts)," \
      "read as deb-src entries: one of them must serve Debian's source packages." >&2
    exit 1
  fi
  rm -rf "$pugi" && mkdir -p "$pugi"
  tar -xf "$apt/${package}_"*.orig.tar.* -C "$pugi" --strip-components=1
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
# This script once kept its work in the page folder, as .build: that goes, but only from a folder
# that holds nothing else, so a BW_WEB_OUT naming some other folder never loses a file.
extra="$(find "$out" -mindepth 1 -maxdepth 1 ! -name index.html ! -name brumblewick.js \
  ! -name brumblewick.wasm ! -name brumblewick.data -printf '%f\n')"
if [ "$extra" = .build ]; then
  rm -rf "$out/.build"
elif [ -n "$extra" ]; then
  echo "web.sh: $out holds more than the page, left as it is: ${extra//$'\n'/ }" >&2
fi
echo "web.sh: the page is in $out:"
(cd "$out" && du -b index.html brumblewick.js brumblewick.wasm brumblewick.data)
echo "web.sh: scripts/web.sh --serve serves it on http://127.0.0.1:8080/"
