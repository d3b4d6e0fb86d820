#!/usr/bin/env bash
# The game in a browser, from the same sources: installs what the web build needs (Debian's
# emscripten and source packages, the npm packages of tools/web/package-lock.json), builds the
# libraries once into a cache folder outside the clone, builds the game to build-web/ and serves
# it on 127.0.0.1 with the headers its threads need.
#   ./web.sh               build, then serve on http://127.0.0.1:$PORT/ (default 8025)
#   ./web.sh --build       build only
#   ./web.sh --dist [DIR]  build, then write DIR (default dist-web/) for any static host
# CHESS_WEB_CACHE names the library cache (default ~/.cache/chess-web), CHESS_WEB_BUILD the build
# folder (default build-web).
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-serve}
case "$mode" in
  serve | --build | --dist) ;;
  *) echo "usage: $0 [--build | --dist [DIR]]" >&2; exit 2 ;;
esac
cache=${CHESS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/chess-web}
build=${CHESS_WEB_BUILD:-build-web}
tools/web/ensure-web-deps.sh
tools/web/build-libs.sh "$cache"
# Debian's emscripten finds its JavaScript modules through Debian's node path.
export NODE_PATH=/usr/share/nodejs
tools/build.sh "$build" -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DCMAKE_BUILD_TYPE=Release \
  -DCHESS_WEB_PREFIX="$cache/prefix" -DCHESS_BUILD_TESTS=OFF -DCHESS_WERROR=ON \
  -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread
case "$mode" in
  --build) ;;
  --dist) tools/web/dist.sh "$build" "${2:-dist-web}" ;;
  serve) exec python3 tools/web/serve.py "$build" --port "${PORT:-8025}" ;;
esac
