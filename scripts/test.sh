#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch in build-test/ (game, launcher, data)
# and runs every test; then the same under the address and undefined-behaviour sanitizers in
# build-asan/ (with the random-input soak and the killed-save test), and each fuzz target for a
# fixed number of inputs from a fixed seed (the same tree always tries the same inputs). GL tests
# run under xvfb-run from ctest itself. Each part's time is printed as it ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

part_start=$SECONDS
part_done() {
  echo "test.sh: $1 took $((SECONDS - part_start)) s"
  part_start=$SECONDS
}

"$root/scripts/deps.sh"
build="$root/build-test"
rm -rf "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build "$build" -j "$jobs"
part_done "build"
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600)
part_done "tests"

cd "$root"
rm -rf "$root/build-asan"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
part_done "sanitizer build"
ctest --preset asan -j "$jobs" --timeout 1800
part_done "sanitizer tests"

rm -rf "$root/build-fuzz"
"$root/scripts/fuzz.sh" --repeatable
part_done "fuzz targets"
