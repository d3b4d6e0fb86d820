#!/usr/bin/env bash
# Installs what is missing, builds optimised, and runs every benchmark.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-chessjs.sh
tools/build.sh build-bench -DCMAKE_BUILD_TYPE=Release
for b in build-bench/bench/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
for s in bench/*.sh; do
  [[ -x "$s" ]] || continue
  echo "== $(basename "$s")"
  "$s" build-bench
done
