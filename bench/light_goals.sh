#!/usr/bin/env bash
# The engines' memory and the review's time, side by side in one run for this build and, when
# given, an earlier one, each headless on a fresh data folder:
# - the engines at the menu (goal 0 MiB), and again 20 s after a game against the computer;
# - the game and its engines together through a game at level 1 (goal <= 64 MiB);
# - the same through the review of a 40-move game (goal <= 180 MiB) and its time on two cores
#   (goal <= 9 s), and of a 120-move game (goal <= 20 s).
# Memory is the largest sum of the resident sets of the game and every process under it, read
# every 50 ms. The idle CPU of a waiting game and the first frame are bench/window_goals.sh's.
# Usage: bench/light_goals.sh [BUILD_DIR] [EARLIER_BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
builds=("$(realpath "${1:-build}")")
[[ -n "${2:-}" ]] && builds+=("$(realpath "$2")")
work=$(mktemp -d "${TMPDIR:-/tmp}/chess-light-goals.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Two cores, as a phone has at least.
cores=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | head -1 | cut -d- -f1)
two="$cores,$((cores + 1))"

# Resident MiB of a process and everything under it: "game engines".
tree_mib() {
  local pid=$1 game=0 engines=0 child
  game=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  for child in $(pgrep -P "$pid" 2>/dev/null); do
    for p in $child $(pgrep -P "$child" 2>/dev/null); do
      engines=$((engines + $(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null || echo 0)))
    done
  done
  echo "$((game / 1024)) $((engines / 1024))"
}

# Samples tree_mib every 50 ms into FILE until the process ends.
sample() {
  local pid=$1 file=$2
  while kill -0 "$pid" 2>/dev/null; do
    tree_mib "$pid" >>"$file"
    sleep 0.05
  done
}

peak_total() { awk '{ t = $1 + $2; if (t > m) m = t } END { print m + 0 }' "$1"; }
peak_engines() { awk '{ if ($2 > m) m = $2 } END { print m + 0 }' "$1"; }

# Starts the game of build $1 on data folder $2 under taskset $3, commands on its input.
start_game() {
  coproc GAME { exec taskset -c "$3" "$1/chess" --headless --size 360x640 --data-dir "$2" \
    --script - 2>/dev/null; }
}
say() {
  local reply
  printf '%s\n' "$1" >&"${GAME[1]}"
  IFS= read -r reply <&"${GAME[0]}" || reply="(ended)"
  [[ $reply == ok ]] || echo "    ($1: $reply)" >&2
}
end_game() {
  exec {GAME[1]}>&-
  wait "$GAME_PID" 2>/dev/null || true
}

menu_and_game() {
  local build=$1 data=$work/game-$RANDOM log=$work/game-$RANDOM.log
  start_game "$build" "$data" "$two"
  local pid=$GAME_PID
  say "idle 30"
  sleep 2
  read -r _ at_menu <<<"$(tree_mib "$pid")"
  sample "$pid" "$log" &
  local sampler=$!
  say "tap-text Play Computer"
  say "idle 10"
  say "tap-text Play"
  say "idle 20"
  # Moves that stay legal whatever the computer answers at level 1, mostly.
  for move in "g1 f3" "b1 c3" "a1 b1" "b1 a1" "a1 b1" "b1 a1"; do
    say "tap-square ${move% *}"
    say "tap-square ${move#* }"
    say "idle 30"
  done
  say "key back"
  say "idle 10"
  sleep 20
  read -r _ after_game <<<"$(tree_mib "$pid")"
  end_game
  wait "$sampler" 2>/dev/null || true
  printf '  engines at the menu: %d MiB; 20 s after a game: %d MiB\n' "$at_menu" "$after_game"
  printf '  game and engines through a level-1 game: %d MiB (engines %d MiB)\n' \
    "$(peak_total "$log")" "$(peak_engines "$log")"
}

review() {
  local build=$1 pgn=$2 data=$work/review-$RANDOM log=$work/review-$RANDOM.log
  mkdir -p "$data/games"
  cp "$pgn" "$data/games/"
  start_game "$build" "$data" "$two"
  local pid=$GAME_PID
  say "idle 30"
  say "tap-text Saved Games"
  say "idle 10"
  sample "$pid" "$log" &
  local sampler=$!
  local began=$EPOCHREALTIME
  say "tap-text Stockfish – Stockfish"
  say "idle 300"
  local ended=$EPOCHREALTIME
  end_game
  wait "$sampler" 2>/dev/null || true
  printf '  review of %s on two cores: %.1f s, game and engines %d MiB (engines %d MiB)\n' \
    "$(basename "$pgn" .pgn)" "$(awk -v a="$began" -v b="$ended" 'BEGIN { print b - a }')" "$(peak_total "$log")" \
    "$(peak_engines "$log")"
}

for build in "${builds[@]}"; do
  echo "== $build"
  menu_and_game "$build"
  review "$build" "$here/data/review-40.pgn"
  review "$build" "$here/data/review-120.pgn"
done
