#!/usr/bin/env bash
# Copies the files the service worker lists (and it) into a folder any static host can serve.
# The service worker adds the isolation headers the game's threads need where the host has none.
# Usage: dist.sh BUILD DIR
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
files=$(sed -n 's/^const FILES = \[\(.*\)\];$/\1/p' "$build/sw.js" | tr -d "'" | tr ',' '\n' | grep -v '^\./$')
for f in $files sw.js version.txt engine/COPYING.txt; do
  mkdir -p "$out/$(dirname "$f")"
  cp "$build/$f" "$out/$f"
done
echo "web app written to $out/ (version $(cat "$build/version.txt"))"
