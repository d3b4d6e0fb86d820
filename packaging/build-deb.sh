#!/usr/bin/env bash
# Builds one Debian package of the game: a release build for the architecture (arm64 with the
# cross toolchain) with Debian's hardening flags, installed into a staging tree under /usr with
# the program in /usr/games, its library dependencies found by dpkg-shlibdeps, Stockfish and the
# font as dependencies (never bundled), the manual page compressed, then dpkg-deb.
# Usage: packaging/build-deb.sh amd64|arm64 OUT_DIR
set -euo pipefail
arch=$1
out=$(realpath -m "$2")
cd "$(dirname "$0")/.."
version=$(sed -n 's/^set(CHESS_VERSION "\(.*\)")$/\1/p' packaging/Layout.cmake)
id=$(sed -n 's/^set(CHESS_APP_ID "\([^"]*\)".*/\1/p' packaging/Layout.cmake)
# RelWithDebInfo (-O2, as the tests build): GCC 12 warns falsely about std::string at -O3.
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHESS_BUILD_TESTS=OFF -DCHESS_WERROR=ON
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games)
case "$arch" in
  amd64) triplet=x86_64-linux-gnu ;;
  arm64)
    triplet=aarch64-linux-gnu
    options+=(-DCMAKE_TOOLCHAIN_FILE=packaging/aarch64-linux-gnu.cmake)
    ;;
  *) echo "usage: $0 amd64|arm64 OUT_DIR" >&2; exit 2 ;;
esac
# Debian's hardening: fortified functions, stack protector, read-only relocations, bind now.
flags() {
  CC=$triplet-gcc DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-architecture -a"$arch" -c \
    dpkg-buildflags --get "$1"
}
options+=("-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)"
  "-DCMAKE_C_FLAGS=$(flags CPPFLAGS) $(flags CFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)")
build=build-deb-$arch
nice tools/build.sh "$build" "${options[@]}"
stage=$(mktemp -d "${TMPDIR:-/tmp}/chess-deb.XXXXXX")
trap 'rm -rf "$stage"' EXIT
root="$stage/root"
DESTDIR="$root" cmake --install "$build" >/dev/null
# Stripped as Debian's own packages are: no symbols, no compiler notes.
strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
"$strip" --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/games/chess"
file "$root/usr/games/chess" | grep -q "$( [[ $arch == arm64 ]] && echo aarch64 || echo x86-64 )" ||
  { echo "error: $root/usr/games/chess is not an $arch program" >&2; exit 1; }

# The font is Debian's (fonts-liberation2, a dependency): the bundled copy is the same file. The
# link is relative, as Debian's policy asks within /usr.
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
fonts="$root/usr/share/chess/assets/fonts"
rm "$fonts/arial.ttf" "$fonts/LICENSE-LiberationSans.txt"
ln -s "../../../${font#/usr/share/}" "$fonts/arial.ttf"
gzip -9n "$root/usr/share/man/man6/chess.6"

doc="$root/usr/share/doc/chess"
cat >"$doc/copyright" <<COPYRIGHT
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: chess
Comment: The computer player, Stockfish (GPL-3.0-or-later), is a separate program in its own
 package, run by this one over pipes; nothing of it is in this package.

Files: *
Copyright: 2026 Chess Team
License: MIT

License: MIT
$(sed -e 's/^$/./' -e 's/^/ /' LICENSE)
COPYRIGHT
printf 'chess (%s) stable; urgency=medium\n\n  * Release %s.\n\n -- Chess Team <chess@example.com>  %s\n' \
  "$version" "$version" "$(date -R -d 2026-12-25)" | gzip -9n >"$doc/changelog.gz"
rm -f "$doc/LICENSE"

# dpkg-shlibdeps wants a source package around it.
mkdir -p "$stage/src/debian"
printf 'Source: chess\n\nPackage: chess\nArchitecture: any\n' >"$stage/src/debian/control"
libs=$(cd "$stage/src" && dpkg-architecture -a"$arch" -c \
  dpkg-shlibdeps -O -l/usr/lib/"$triplet" "$root/usr/games/chess" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
[[ -n "$libs" ]] || { echo "error: dpkg-shlibdeps found no libraries for $arch" >&2; exit 1; }

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<CONTROL
Package: chess
Version: $version
Architecture: $arch
Maintainer: Chess Team <chess@example.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $libs, stockfish, fonts-liberation2
Recommends: speech-dispatcher, speech-dispatcher-espeak-ng
Section: games
Priority: optional
Description: game of chess against Stockfish or a friend, with mate puzzles
 A chess game for desktops and Linux phones: play a full game against
 Stockfish at levels 1 to 20 with a chosen time control, or against a friend
 on the same device; solve mate-in-one to mate-in-five puzzles; set up any
 position and play from it; review a finished game with the engine.
 Playable by keyboard alone (typed moves, a square cursor), with spoken moves
 and a board reader through speech-dispatcher. In English and Vietnamese.
CONTROL
mkdir -p "$out"
deb="$out/chess_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
