#!/usr/bin/env bash
# Plays every campaign replay (ctest's campaign.* tests) in BUILD and copies their state logs
# to OUT as <test>.jsonl. A change that is not meant to alter play leaves them identical:
#   tools/replay/state_logs.sh build /tmp/before; (change, rebuild); tools/replay/state_logs.sh build /tmp/after
#   diff -r /tmp/before /tmp/after
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
ctest --test-dir "$build" -R '^campaign\.' -j "$(nproc)" --output-on-failure
for log in "$build"/tests/campaign/*/state.jsonl; do
  cp "$log" "$out/$(basename "$(dirname "$log")").jsonl"
done
ls "$out"
