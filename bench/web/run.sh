#!/usr/bin/env bash
# The web build's figures (bench/web/bench.js) beside the desktop's: builds the web version, runs
# the page benchmark, then the desktop benchmarks of the same things from DESKTOP_BUILD (default
# build-bench, built here): start to the first menu frame and peak memory (bench_app_startup),
# the engine's first reply at the game's levels (bench_engine_levels) and a game's frames
# (bench_game_scene). Usage: bench/web/run.sh [DESKTOP_BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=${1:-build-bench}
./web.sh --build >/dev/null
node bench/web/bench.js
[[ -d $desktop ]] || tools/build.sh "$desktop" -DCMAKE_BUILD_TYPE=Release
cmake --build "$desktop" --target bench_app_startup bench_engine_levels bench_game_scene >/dev/null
echo "== desktop"
"$desktop/bench/bench_app_startup" --benchmark_filter='StartToFirstMenuFrame|PeakMemoryThroughTheTour$' \
  --benchmark_counters_tabular=true
"$desktop/bench/bench_engine_levels" --benchmark_filter=FirstReply --benchmark_counters_tabular=true
"$desktop/bench/bench_game_scene" --benchmark_filter=GameFrames --benchmark_counters_tabular=true
