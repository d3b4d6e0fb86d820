#!/usr/bin/env bash
# Installs a build under a prefix of its own in a scratch DESTDIR and checks the tree: the
# program, its assets, the desktop entry, every icon, the metainfo and the manual page are there
# (and valid, when desktop-file-validate, appstreamcli and man are installed; ./package.sh
# installs them), and the installed program, started from another folder, reaches its menu.
# Usage: packaging/check-install.sh BUILD_DIR [PREFIX]
set -euo pipefail
build=$(realpath "$1")
prefix=${2:-/opt/chess-check}
work=$(mktemp -d "${TMPDIR:-/tmp}/chess-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$work/root$prefix"
id=$(sed -n 's/^CHESS_APP_ID:STRING=//p' "$build/CMakeCache.txt")
fail() { echo "error: $*" >&2; exit 1; }

for f in bin/chess share/chess/assets/chesspuzzle.db share/chess/assets/fonts/arial.ttf \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/doc/chess/LICENSE share/doc/chess/LICENSES.md \
  share/man/man6/chess.6; do
  [[ -e "$root/$f" ]] || fail "the install has no $f"
done
for size in 16 24 32 48 64 128 256 512; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [[ -s "$icon" ]] || fail "the install has no ${size}x${size} icon"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/$id.desktop" || fail "the desktop entry is not valid"
else
  echo "note: desktop-file-validate not installed; the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  metainfo="$root/share/metainfo/$id.metainfo.xml"
  report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "the metainfo is not valid: $report"
  # An AppStream before 1.0 does not know <developer> yet; anything else it says is a fault.
  if grep -E '^[EWIP]: ' <<<"$report" | grep -qv 'unknown-tag developer$'; then
    fail "appstreamcli has remarks on the metainfo: $report"
  fi
else
  echo "note: appstreamcli not installed; the metainfo is not validated"
fi
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/share/man/man6/chess.6" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "the manual page has faults: $warnings"
else
  echo "note: man not installed; the manual page is not checked"
fi

# Moved after the install and started from another folder: it finds its assets beside itself.
mv "$work/root" "$work/moved"
root="$work/moved$prefix"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
answer=$(printf 'idle 30\nexpect-scene MenuScene\n' |
  "$root/bin/chess" --headless --data-dir "$work/data" --script - 2>"$work/err") ||
  fail "the installed program failed: $(cat "$work/err")"
[[ "$answer" == $'ok\nok' ]] || fail "the installed program did not reach its menu: $answer"
echo "install tree under $prefix: complete, and its program reaches the menu"
