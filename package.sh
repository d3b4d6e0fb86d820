#!/usr/bin/env bash
# Builds the game's Debian packages into dist/: amd64 for desktops and arm64 for Linux phones
# (Mobian, postmarketOS, PureOS), the arm64 one with Debian's cross toolchain and arm64
# libraries (multiarch). Before packaging, the install tree is checked (desktop entry, metainfo
# and manual page validated) and the metainfo's screenshots are taken from the game into
# dist/screenshots/ (they belong on the homepage). Each package must then pass lintian without an
# error or a warning; the amd64 one is installed into a bare Debian 12 root, where its chess
# command must reach the menu, and checked again with a Debian 13 root's appstreamcli (AppStream
# 1.0), desktop-file-validate and lintian.
# Usage: ./package.sh [amd64] [arm64]    (default: both; the arm64 build is slow and runs niced)
set -euo pipefail
cd "$(dirname "$0")"
archs=("$@")
[[ ${#archs[@]} -eq 0 ]] && archs=(amd64 arm64)
tools/ensure-deps.sh dpkg-dev file desktop-file-utils appstream debootstrap lintian man-db \
  fonts-liberation2
tools/build.sh build -DCHESS_WERROR=ON
packaging/check-install.sh build
packaging/make-screenshots.sh build dist/screenshots
for arch in "${archs[@]}"; do
  [[ "$arch" == arm64 ]] && tools/ensure-arm64.sh
  echo "== chess for $arch"
  deb=$(packaging/build-deb.sh "$arch" dist | tail -1)
  echo "$deb"
  echo "lintian $(lintian --version | sed 's/^Lintian v//'):"
  lintian --display-level '>=pedantic' --fail-on error,warning "$deb" | sed 's/^/  /'
done
if [[ " ${archs[*]} " == *" amd64 "* ]]; then
  packaging/check-deb.sh dist/chess_*_amd64.deb
  packaging/check-debian13.sh build dist/chess_*_amd64.deb
fi
ls -l dist/*.deb
