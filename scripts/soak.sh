#!/usr/bin/env bash
# The random-input soak by hand: builds the sanitizer build (the `asan` preset, build-asan/) and
# plays FRAMES frames (default 200 000) of seeded random input on it, from seed SEED (default 1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-200000}"
seed="${2:-1}"
"$root/scripts/deps.sh"
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target brumblewick data
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
exec python3 "$root/tests/soak/soak.py" --game "$root/build-asan/bin/brumblewick" \
  --data "$root/build-asan/bin" --work "$root/build-asan/soak" --frames "$frames" --seed "$seed"
