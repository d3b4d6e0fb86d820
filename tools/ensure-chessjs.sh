#!/usr/bin/env bash
# Installs node and npm (Debian's) and bench/js's packages as its lock file pins them, when they
# are missing or older than the lock file. chess.js there reads back the game's PGN in the tests
# and is the reference of the perft benchmark.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/ensure-deps.sh" nodejs
# Debian's nodejs may come without npm; other nodejs builds bring their own.
command -v npm >/dev/null 2>&1 || "$here/ensure-deps.sh" npm
js=$here/../bench/js
if [[ ! -d $js/node_modules/chess.js || $js/package-lock.json -nt $js/node_modules/.package-lock.json ]]; then
  echo "Installing bench/js's packages (npm ci)"
  (cd "$js" && npm ci --no-audit --no-fund --silent)
fi
