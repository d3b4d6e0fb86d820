#!/usr/bin/env bash
# The window goals, measured under one Xvfb in one run: the first menu frame on the screen
# against a bare SDL2 window with the same renderer (ratio <= 3), the game's peak memory through
# the tour (<= 100 MiB), and its CPU share while a game against the computer waits for the
# player's move (<= 0.1 % of a core), for this build and, side by side, an earlier one.
# Usage: bench/window_goals.sh [BUILD_DIR] [SECONDS] [EARLIER_BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-10}
earlier=${3:+$(realpath "$3")}
cd "$(dirname "$0")/.."
if [[ -z "${CHESS_UNDER_XVFB:-}" ]]; then
  tools/ensure-deps.sh xvfb xauth xdotool
  exec env CHESS_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$build" "$seconds" \
    ${earlier:+"$earlier"}
fi

echo "== first menu frame and peak memory in a window"
CHESS_EARLIER_BUILD=$earlier "$build/bench/bench_app_startup" --benchmark_filter=Window \
  --benchmark_counters_tabular=true

work=$(mktemp -d "${TMPDIR:-/tmp}/chess-window-goals.XXXXXX")
pid=
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Where a text is in a 360x640 window (a quarter pixel per design unit, y down): read from the
# same screens drawn headless at that size.
size=360x640 scale=0.25 height=640
pixel_of() {
  awk -v text="text=\"$1\"" -v s="$scale" -v h="$height" '
    index($0, text) { match($0, /rect=[-0-9.,]+/); split(substr($0, RSTART + 5, RLENGTH - 5), r, ",");
      printf "%d %d\n", (r[1] + r[3] / 2) * s, h - (r[2] + r[4] / 2) * s; exit }'
}
menu=$(printf 'idle 30\ndump\n' | "$build/chess" --headless --size $size --data-dir "$work/probe" --script -)
setup=$(printf 'idle 30\ntap-text Play Computer\nidle 10\ndump\n' |
  "$build/chess" --headless --size $size --data-dir "$work/probe2" --script -)
read -r cx cy <<<"$(pixel_of "Play Computer" <<<"$menu")"
read -r px py <<<"$(pixel_of "Play" <<<"$setup")"

# CPU share of the game of build $1 while a game against the computer waits for the player.
idle_cpu() {
  "$1/chess" --window $size --data-dir "$work/data-$RANDOM" >"$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    wid=$(xdotool search --pid "$pid" 2>/dev/null | head -1) && [[ -n "$wid" ]] && break
    sleep 0.1
  done
  sleep 2 # loading
  xdotool mousemove --window "$wid" "$cx" "$cy" click 1
  sleep 1
  xdotool mousemove --window "$wid" "$px" "$py" click 1
  sleep 3 # the game comes up; the player is to move
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  hz=$(getconf CLK_TCK)
  awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" -v b="$1" \
    'BEGIN { printf "%s: game idle CPU %.2f %% of one core over %d s\n", b, 100 * d / hz / s, s }'
  kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  pid=
}

echo "== a game waiting for the player's move"
idle_cpu "$build"
[[ -n "$earlier" ]] && idle_cpu "$earlier"
