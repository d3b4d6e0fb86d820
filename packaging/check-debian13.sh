#!/usr/bin/env bash
# Checks what ./package.sh built with Debian 13's own tools, in a bare Debian 13 root: the
# metainfo under AppStream 1.0 (appstreamcli validate --pedantic, with no remark at all), the
# desktop entry (desktop-file-validate) and the package (lintian, no error or warning). The
# root, with those tools, is kept in a cache folder and copied for each check.
# Usage: packaging/check-debian13.sh BUILD_DIR PACKAGE.deb
set -euo pipefail
build=$(realpath "$1")
deb=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
"$here/../tools/ensure-deps.sh" debootstrap
if [[ $(id -u) -ne 0 ]]; then
  exec sudo --preserve-env=CHESS_DEBIAN_ROOTS,DEBIAN_MIRROR "$0" "$@"
fi
source "$here/debian-root.sh"
cached=$(bare_root trixie appstream desktop-file-utils lintian)
work=$(mktemp -d "${TMPDIR:-/tmp}/chess-debian13.XXXXXX")
trap 'scratch_root_cleanup "$work"' EXIT
scratch_root "$cached" "$work"
root="$work/root"
mkdir "$root/tmp/check"
cp "$build"/packaging/*.metainfo.xml "$build"/packaging/*.desktop "$deb" "$root/tmp/check/"
fail() { echo "error: $*" >&2; exit 1; }

echo "Debian 13: $(in_root "$root" appstreamcli --version | head -1)"
metainfo=$(cd "$root/tmp/check" && ls ./*.metainfo.xml)
report=$(in_root "$root" appstreamcli validate --pedantic --no-net "/tmp/check/$metainfo" 2>&1) ||
  fail "the metainfo is not valid under AppStream 1.0: $report"
echo "$report" | sed 's/^/  /'
! grep -qE '^[EWIP]: ' <<<"$report" || fail "appstreamcli has remarks on the metainfo"
desktop=$(cd "$root/tmp/check" && ls ./*.desktop)
in_root "$root" desktop-file-validate "/tmp/check/$desktop" || fail "the desktop entry is not valid"
echo "  desktop-file-validate: no remark"
echo "lintian $(in_root "$root" lintian --version | sed 's/^Lintian v//'):"
in_root "$root" lintian --display-level '>=pedantic' --fail-on error,warning \
  "/tmp/check/$(basename "$deb")" | sed 's/^/  /' || fail "lintian (Debian 13) finds errors or warnings"
echo "$(basename "$deb"): clean under Debian 13's appstreamcli, desktop-file-validate and lintian"
