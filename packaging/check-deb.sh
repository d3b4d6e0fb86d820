#!/usr/bin/env bash
# Installs a chess package into a bare Debian 12 root made with debootstrap, as a user of a
# fresh system would (dpkg -i, which stops at the missing dependencies, then apt-get -f
# install), and checks that the chess command is /usr/games/chess, that its font (Debian's) is
# there, and that it reaches its menu, headless. The bare root is kept in a cache folder and
# copied for each check.
# Usage: packaging/check-deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
"$(dirname "$0")/../tools/ensure-deps.sh" debootstrap
if [[ $(id -u) -ne 0 ]]; then
  exec sudo --preserve-env=CHESS_DEBIAN_ROOTS,DEBIAN_MIRROR "$0" "$@"
fi
source "$(dirname "$0")/debian-root.sh"
cached=$(bare_root bookworm)
work=$(mktemp -d "${TMPDIR:-/tmp}/chess-debian12.XXXXXX")
trap 'scratch_root_cleanup "$work"' EXIT
scratch_root "$cached" "$work"
root="$work/root"
cp "$deb" "$root/tmp/chess.deb"
echo "dpkg -i (the dependencies are missing on a bare system):"
in_root "$root" dpkg -i /tmp/chess.deb >"$work/dpkg.log" 2>&1 && echo "  installed at once" ||
  echo "  stopped at the dependencies, as expected"
in_root "$root" apt-get update -qq
in_root "$root" apt-get -f install -y -qq --no-install-recommends >"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log" >&2; echo "error: apt-get -f install failed" >&2; exit 1; }
in_root "$root" dpkg-query -W -f='${Status}\n' chess | grep -qx 'install ok installed' ||
  { echo "error: the package is not installed after apt-get -f install" >&2; exit 1; }
# Debian's games live in /usr/games; the font is Debian's own.
[[ $(in_root "$root" sh -c 'command -v chess') == /usr/games/chess ]] ||
  { echo "error: the chess command is not /usr/games/chess" >&2; exit 1; }
font=$(in_root "$root" readlink -e /usr/share/chess/assets/fonts/arial.ttf) ||
  { echo "error: the game's font does not resolve in the Debian 12 root" >&2; exit 1; }
echo "  font: $font"
answer=$(printf 'idle 60\nexpect-scene MenuScene\n' | in_root "$root" chess --headless --script - 2>"$work/err") ||
  { cat "$work/err" >&2; echo "error: chess failed in the Debian 12 root" >&2; exit 1; }
[[ "$answer" == $'ok\nok' ]] ||
  { echo "error: chess did not reach its menu in the Debian 12 root: $answer" >&2; exit 1; }
echo "$(basename "$deb"): installs into a bare Debian 12 and its chess command reaches the menu"
