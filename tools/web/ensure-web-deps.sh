#!/usr/bin/env bash
# Installs what the web build needs: Debian's emscripten, Chromium and packaging tools, the source
# entries apt needs to fetch the libraries' Debian sources, and the npm packages of the lock file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The machine's own node and npm serve when there are some; else Debian's.
node_packages=()
command -v npm >/dev/null 2>&1 || node_packages=(nodejs npm)
"$here/../ensure-deps.sh" emscripten chromium dpkg-dev tcl pngquant gzip python3 "${node_packages[@]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
# apt-get source needs deb-src entries: the same archives and suites as the deb ones.
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  list=/etc/apt/sources.list.d/debian.sources
  [[ -f $list ]] || { echo "error: $list not found; add deb-src entries to apt's sources" >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$list" | "${as_root[@]}" tee /etc/apt/sources.list.d/chess-web-src.sources >/dev/null
  "${as_root[@]}" apt-get update -qq
fi
# The npm packages exactly as the lock file names them.
if [[ ! -f $here/node_modules/.package-lock.json ||
      $here/package-lock.json -nt $here/node_modules/.package-lock.json ]]; then
  # No install scripts: the files are used as the package ships them (its one only makes links).
  (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
