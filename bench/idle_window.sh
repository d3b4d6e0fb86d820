#!/usr/bin/env bash
# CPU share of the game's idle window under Xvfb: the window should sleep when nothing changes.
# Usage: bench/idle_window.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=$(realpath "${1:-build}")
cd "$(dirname "$0")/.."
seconds=${2:-10}
tools/ensure-deps.sh xvfb xauth
work=$(mktemp -d "${TMPDIR:-/tmp}/chess-idle.XXXXXX")
cleanup() {
  [[ -s "$work/pid" ]] && kill "$(cat "$work/pid")" 2>/dev/null || true
  sleep 0.5
  rm -rf "$work"
}
trap cleanup EXIT
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c \
  '"$1" --window 360x640 --data-dir "$2/data" & echo $! >"$2/pid"; wait' \
  _ "$build/chess" "$work" >"$work/log" 2>&1 &
for _ in $(seq 50); do [[ -s "$work/pid" ]] && break; sleep 0.1; done
pid=$(cat "$work/pid")
sleep 3 # start-up and the first frames are not idle
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle window CPU: %.2f %% of one core over %d s\n", 100 * d / hz / s, s }'
