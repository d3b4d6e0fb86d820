#!/usr/bin/env bash
# Runs an end-to-end script whose check must read the game's PGN with chess.js, which must be
# installed (./test.sh installs node and bench/js's pinned chess.js): without it the test fails.
# Usage: with-chessjs.sh CHESS_BINARY SCRIPT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
js=$here/../../bench/js
if ! command -v node >/dev/null 2>&1 || [[ ! -d $js/node_modules/chess.js ]]; then
  echo "needs node and bench/js's chess.js: run ./test.sh, or tools/ensure-chessjs.sh" >&2
  exit 1
fi
CHESS_REQUIRE_CHESSJS=1 exec "$here/run-script.sh" "$@"
