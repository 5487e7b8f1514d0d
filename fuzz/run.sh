#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Runs every fuzz target of a fuzz build for a bounded time, side by side, each
# starting from its committed seed corpus (fuzz/corpus/NAME, never written to).
# New inputs go to BUILD/corpus/NAME, crashes to BUILD/crashes/. Usage:
#   fuzz/run.sh BUILD SECONDS
set -uo pipefail
build=${1:?build folder}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
names=()
for target in "$build"/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  names+=("$name")
  mkdir -p "$build/corpus/$name" "$build/crashes"
  "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "$here/corpus/$name" \
    > "$build/fuzz-$name.log" 2>&1 &
done
[ ${#names[@]} -gt 0 ] || { echo "fuzz: no fuzz targets in $build/fuzz" >&2; exit 1; }
wait
status=0
for name in "${names[@]}"; do
  log="$build/fuzz-$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if grep -qE '^==[0-9]+==ERROR|^SUMMARY: |property broken|deadly signal' "$log" || [ -z "$runs" ]; then
    echo "fuzz: $name FOUND A CRASH after ${runs:-?} executions; see $log and $build/crashes/"
    status=1
  else
    echo "fuzz: $name ran $runs executions in ${seconds}s, no crash (corpus: $(ls "$build/corpus/$name" | wc -l) new inputs)"
  fi
done
exit $status
