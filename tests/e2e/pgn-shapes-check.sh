#!/usr/bin/env bash
# Writes back every game of the PGN files in tests/chess/data/pgn with chess-tool and has
# chess.js, an independent reader, load what was written. chess.js must be installed
# (./test.sh installs node and bench/js's pinned chess.js): without it the test fails.
# Usage: pgn-shapes-check.sh CHESS_TOOL
set -euo pipefail
tool=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
js=$here/../../bench/js
if ! command -v node >/dev/null 2>&1 || [[ ! -d $js/node_modules/chess.js ]]; then
  echo "needs node and bench/js's chess.js: run ./test.sh, or tools/ensure-chessjs.sh" >&2
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/pgn-shapes.XXXXXX")
trap 'rm -rf "$work"' EXIT
for file in "$here"/../chess/data/pgn/*.pgn; do
  out=$work/$(basename "$file" .pgn)
  mkdir "$out"
  "$tool" pgn "$file" "$out" >/dev/null
done
status=0
for out in "$work"/*/; do
  NODE_PATH=$js/node_modules node "$here/pgn-shapes-read.js" "$out" || status=1
done
exit $status
