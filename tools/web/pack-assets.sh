#!/usr/bin/env bash
# The game's assets as the web build ships them: the PNGs quantised (pngquant at its highest
# quality, kept as they are where that would show), everything else as it is; no icons (the
# page serves those) and no notes. Usage: pack-assets.sh ASSETS OUT
set -euo pipefail
src=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
(cd "$src" && find . -type f ! -path './icons/*' ! -name '*.md' ! -name '*.svg' ! -name '*.txt' -print0) |
  while IFS= read -r -d '' file; do
    mkdir -p "$out/$(dirname "$file")"
    if [[ $file == *.png ]]; then
      # Exit 99: no palette reaches the quality floor; the original stays.
      pngquant --quality=92-100 --speed 1 --strip --skip-if-larger --output "$out/$file" -- "$src/$file" ||
        cp "$src/$file" "$out/$file"
    else
      cp "$src/$file" "$out/$file"
    fi
  done
