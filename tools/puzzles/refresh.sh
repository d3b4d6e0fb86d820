#!/usr/bin/env bash
# Refreshes assets/chesspuzzle.db: keeps its puzzles that still pass every rule, replaces the
# rest (padded lines, defenders already lost at a deep search, starts in check or with a king
# move beyond their share) with spare seeds and new puzzles from self-play, rates every puzzle,
# orders each theme by the rating and records how the numbers moved, so the game moves the
# players' solved marks with their puzzles. Resumable: run it again after a stop.
# Usage: tools/puzzles/refresh.sh BUILD_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:?build folder with chess-tool}
work=${2:?folder for the work database, outside the repository}
source "$here/generation.conf"
"$root/tools/ensure-deps.sh" ethereal-chess python3
tool="$build/chess-tool"
db="$work/work.db"
asset="$root/assets/chesspuzzle.db"
mkdir -p "$work"
# The database being replaced, kept as it was: its numbers are the ones the marks follow.
[[ -f "$work/earlier.db" ]] || cp "$asset" "$work/earlier.db"
# The work database's tables, then the puzzles as they stand as verified candidates.
"$tool" gen-puzzles --work "$db" --targets 0,0,0,0,0 --first-game 1 --last-game 0 >/dev/null
"$here/import_puzzles.py" "$tool" "$work/earlier.db" "$SEEDS" "$db"
# Spare seeds with a quiet start, then mining for more of them, theme by theme as they fill.
# shellcheck disable=SC2086
nice -n 10 "$tool" gen-puzzles --work "$db" --seeds "$SEEDS" --skip-seed-positions \
  --first-game 1 --last-game 0 --jobs "$JOBS" --targets 9999,9999,9999,9999,9999 \
  $GEN_BUDGETS --quiet-starts
# shellcheck disable=SC2086
nice -n 10 "$tool" gen-puzzles --work "$db" --seed "$REFRESH_SEED" --jobs "$JOBS" \
  --targets "$REFRESH_TARGETS" $GEN_BUDGETS $MINE_OPTIONS --quiet-starts || true
# Both engines' look at every candidate: the defender's standing and the effort to see the mate.
for kind in standing effort; do
  for engine in stockfish ethereal; do
    nice -n 10 "$here/survey.py" "$db" --engine "$engine" --kind "$kind" --jobs 2
  done
done
for round in 1 2 3; do
  # shellcheck disable=SC2086
  "$tool" build-db --work "$db" --out "$asset" --earlier "$work/earlier.db" \
    --per-theme "$PER_THEME" --forgo "$here/forgo.tsv" --language "$here/language.tsv" \
    $REFRESH_SELECTION
  # shellcheck disable=SC2086
  if nice -n 10 "$tool" verify-puzzles "$asset" --jobs "$JOBS" --work "$db" $VERIFY_BUDGETS; then
    "$here/rating_figures.py" "$asset" "$db"
    exit 0
  fi
  echo "verification round $round found faults; building again without them"
done
exit 1
