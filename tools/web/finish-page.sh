#!/usr/bin/env bash
# Puts the page beside the built program: index.html, page.js, the manifest and icons, the
# engine (stockfish.js lite, single-threaded) and the service worker with this build's version
# (a hash of every file it caches) and file list. Usage: finish-page.sh BUILD PAGE ICONS STOCKFISH
set -euo pipefail
build=$1 page=$2 icons=$3 stockfish=$4
cp "$page/index.html" "$page/page.js" "$page/manifest.webmanifest" "$build/"
mkdir -p "$build/icons" "$build/engine"
cp "$icons"/128x128.png "$icons"/256x256.png "$icons"/512x512.png "$icons"/64x64.png "$icons"/chess.svg "$build/icons/"
cp "$stockfish/bin/stockfish-19-lite-single.js" "$stockfish/bin/stockfish-19-lite-single.wasm" "$build/engine/"
cp "$stockfish/Copying.txt" "$build/engine/COPYING.txt"
cd "$build"
files=(index.html page.js manifest.webmanifest chess.js chess.wasm chess.worker.js chess.data
  engine/stockfish-19-lite-single.js engine/stockfish-19-lite-single.wasm
  icons/64x64.png icons/128x128.png icons/256x256.png icons/512x512.png icons/chess.svg)
version=$(cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf "'./',"; printf "'%s'," "${files[@]}")
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|${list%,}|" "$page/sw.js" >sw.js
echo "$version" >version.txt
