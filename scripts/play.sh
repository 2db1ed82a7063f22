#!/usr/bin/env bash
# Installs what is missing, builds the game, the launcher and the data into build/bin (no tests,
# no benchmarks), and starts it. Arguments are passed on to the game (for example --window or
# --start-level 1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" game
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)"
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
play.sh: there is no display to open the game window on.
  Run it on a desktop, or under a virtual display:
    xvfb-run -s '-screen 0 1280x1024x24' scripts/play.sh
  or without any window at all (no picture, for scripted runs):
    scripts/play.sh --headless --frames 600
MSG
  exit 1
fi
exec "$root/build/bin/brumblewick" "$@"
