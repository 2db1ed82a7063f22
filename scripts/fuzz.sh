#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each on its seed corpus for SECONDS (default 10), or only the targets
# named after it. New inputs go to build-fuzz/corpus/<target>, crashes to build-fuzz/crashes/.
# With --repeatable (what CI runs) each target instead runs a fixed number of inputs from a fixed
# random seed on the seed corpus alone, so the same tree always tries the same inputs.
# Prints one line per target with the inputs run; fails on the first target that crashes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
repeatable=0
if [ "${1:-}" = "--repeatable" ]; then
  repeatable=1
  shift
fi
seconds="${1:-10}"
shift || true
"$root/scripts/deps.sh"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
build="$root/build-fuzz"
mkdir -p "$build/crashes"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for exe in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
# Every sanitizer report ends the run; leaks are reported too.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Inputs per target in a repeatable run: a few seconds of each. The level-table targets load and
# play a level for every input, and the profile targets write and read files for every input, so
# they run far fewer.
repeatable_runs() {
  case "$1" in
    level_source) echo 3000 ;;
    level_*) echo 50 ;;
    profile*) echo 2000 ;;
    *) echo 20000 ;;
  esac
}
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  limit=(-max_total_time="$seconds")
  if [ "$repeatable" = 1 ]; then
    corpus="$build/corpus-repeatable/$t"
    rm -rf "$corpus"
    limit=(-seed=1 -runs="$(repeatable_runs "$t")")
  fi
  mkdir -p "$corpus"
  log="$build/fuzz_$t.log"
  if ! "$build/fuzz/fuzz_$t" "${limit[@]}" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/crashes/${t}-" -print_final_stats=1 \
      "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz.sh: $t crashed; the input is in $build/crashes/"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  echo "fuzz.sh: $t: ${runs:-?} inputs in ${took:-$seconds} s, no crash"
done
