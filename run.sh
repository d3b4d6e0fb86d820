#!/usr/bin/env bash
# Installs what is missing, builds the game and its tool (./test.sh builds the tests), and starts
# the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
# Speech (off until turned on) talks to speech-dispatcher with espeak-ng as its voice.
tools/ensure-deps.sh speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- chess chess-tool
exec build/chess "$@"
