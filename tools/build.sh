#!/usr/bin/env bash
# Configures and builds one build folder. Usage: tools/build.sh DIR [cmake options...]
set -euo pipefail
dir=$1; shift
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "${CHESS_JOBS:-$(nproc)}"
