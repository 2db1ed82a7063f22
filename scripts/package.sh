#!/usr/bin/env bash
# Makes what is handed to players, in dist/out/:
#
#   scripts/package.sh        brumblewick_<version>_<arch>.deb, checked by lintian
#   scripts/package.sh --web  that, and brumblewick-web-<version>.zip: the web page
#                             (scripts/web.sh) and a README.txt on serving it
#
#   BW_PACKAGE_BUILD=DIR  package that build tree, already built, instead of a Release build of
#                         the game alone in build-package/ (the tests package their own build)
#   BW_PACKAGE_OUT=DIR    put the package and the zip in DIR instead of dist/out/
#   BW_WEB_OUT=DIR        where web.sh writes the page (default build-web/)
#   JOBS=N                build with N jobs (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2; }
web=0
case "$#:${1:-}" in
0:) ;;
1:--web) web=1 ;;
*) usage; exit 2 ;;
esac

"$root/scripts/deps.sh"
out="$(realpath -m "${BW_PACKAGE_OUT:-$root/dist/out}")"
if [ -n "${BW_PACKAGE_BUILD:-}" ]; then
  build="$(realpath "$BW_PACKAGE_BUILD")"
else
  build="$root/build-package"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$jobs"
fi
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
[ -n "$version" ] || { echo "package.sh: $build has no CPack configuration" >&2; exit 1; }
mkdir -p "$out"

# ---- the Debian package ----
# CPack's work files stay in the build tree; only the package goes out.
cpack_dir="$build/cpack"
rm -rf "$cpack_dir"
cpack --config "$build/CPackConfig.cmake" -B "$cpack_dir"
shopt -s nullglob
debs=("$cpack_dir"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "package.sh: CPack made ${#debs[@]} packages" >&2; exit 1; }
deb="$out/$(basename "${debs[0]}")"
cp "${debs[0]}" "$deb"
echo "package.sh: lintian $deb"
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package.sh: $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb -f "$deb" Depends Recommends

[ $web -eq 1 ] || exit 0
# ---- the web page as a zip for any static host ----
page="$(realpath -m "${BW_WEB_OUT:-$root/build-web}")"
# The page's data is this build's: web.sh need not build the game a second time.
BW_WEB_OUT="$page" BW_WEB_DATA="$build/bin" JOBS="$jobs" "$root/scripts/web.sh"
cmake -DPAGE="$page" -DREADME="$root/dist/web-README.txt" -DOUT="$out" -DVERSION="$version" \
  -P "$root/dist/web_zip.cmake"
zip="$out/brumblewick-web-$version.zip"
echo "package.sh: $zip ($(du -h "$zip" | cut -f1))"
