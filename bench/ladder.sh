#!/usr/bin/env bash
# The level ladder (bench/ladder). Usage: bench/ladder.sh BUILD_DIR [GAMES_PER_PAIRING] [--web]
# [LADDER OPTIONS...] (e.g. --engines 3 --only B1-SF1350,B2-SF1350). Every rung and level 1 to 8
# meets the random mover, the greedy player, Stockfish UCI_Elo 1350, 1600 and 2000 and its
# neighbours; a calibration wants 80 games a pairing. --web plays the levels
# on the web build's engine (stockfish.js under node, its own level table) against the same
# anchors, the calibration run of that table.
set -euo pipefail
dir=${1:-build-bench}
games=${2:-2}
shift $(($# < 2 ? $# : 2))
web=()
if [[ ${1:-} == --web ]]; then
  shift
  tools/web/ensure-web-deps.sh
  web=(--level-engine "$PWD/tools/web/stockfish-web" --levels stockfish-19-lite)
fi
cmake --build "$dir" --target ladder chess-tool >/dev/null
"$dir/bench/ladder/ladder" --games "$games" --chess-tool "$dir/chess-tool" "${web[@]}" "$@"
