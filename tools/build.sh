#!/usr/bin/env bash
# Configures and builds one build folder: every target, or those named after "--".
# Usage: tools/build.sh DIR [cmake options...] [-- TARGET...]
set -euo pipefail
dir=$1; shift
options=() targets=()
while (($#)); do
  if [[ $1 == -- ]]; then shift; targets=(--target "$@"); break; fi
  options+=("$1"); shift
done
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" -j "${CHESS_JOBS:-$(nproc)}" "${targets[@]}"
