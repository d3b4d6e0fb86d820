#!/usr/bin/env bash
# The level ladder (bench/ladder). Usage: bench/ladder.sh BUILD_DIR [GAMES_PER_PAIRING] [--web]
# ./bench.sh runs it with a few games; the README's table comes from 16. --web plays the levels
# on the web build's engine (stockfish.js under node, its own level table) against the same
# anchors, the calibration run of that table.
set -euo pipefail
dir=${1:-build-bench}
games=${2:-2}
web=()
if [[ ${3:-} == --web ]]; then
  tools/web/ensure-web-deps.sh
  web=(--level-engine "$PWD/tools/web/stockfish-web" --levels stockfish-19-lite)
fi
cmake --build "$dir" --target ladder chess-tool >/dev/null
"$dir/bench/ladder/ladder" --games "$games" --chess-tool "$dir/chess-tool" "${web[@]}"
