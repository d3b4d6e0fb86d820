#!/usr/bin/env bash
# Installs what is missing, builds the game and its tool (./test.sh builds the tests), and starts
# the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh
tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- chess chess-tool
exec build/chess "$@"
