#!/usr/bin/env bash
# Remakes assets/chesspuzzle.db: checks the seed candidates, mines self-play games for the
# rest, writes the database and verifies it in full. Resumable: run it again after a stop.
# Usage: tools/puzzles/rebuild.sh BUILD_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:?build folder with chess-tool}
work=${2:?folder for the work database, outside the repository}
source "$here/generation.conf"
tool="$build/chess-tool"
mkdir -p "$work"
seeds=()
[[ -f "$SEEDS" ]] && seeds=(--seeds "$SEEDS")
start=$(date +%s)
# shellcheck disable=SC2086
nice -n 10 "$tool" gen-puzzles --work "$work/work.db" "${seeds[@]}" --seed "$SEED" --jobs "$JOBS" \
  --target "$TARGET" $GEN_BUDGETS
echo "generation took $(( ($(date +%s) - start) / 60 )) min"
"$tool" build-db --work "$work/work.db" --out "$root/assets/chesspuzzle.db" --per-theme "$PER_THEME" \
  --forgo "$here/forgo.tsv" --language "$here/language.tsv"
# shellcheck disable=SC2086
nice -n 10 "$tool" verify-puzzles "$root/assets/chesspuzzle.db" --jobs "$JOBS" $VERIFY_BUDGETS
