#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages, once, into a cache
# folder outside the clone (emscripten's own ports download from the internet, which we do not).
# Usage: tools/web/build-libs.sh CACHE_DIR   (prints nothing when every library is there)
# Each library is rebuilt only when its stamp (source version and flags) changes.
set -euo pipefail
cache=${1:?usage: build-libs.sh CACHE_DIR}
here=$(cd "$(dirname "$0")" && pwd)
jobs=${CHESS_JOBS:-$(nproc)}
prefix=$cache/prefix src=$cache/src work=$cache/build
mkdir -p "$prefix/lib" "$prefix/include" "$src" "$work"
export NODE_PATH=/usr/share/nodejs EM_NODE_JS=/usr/bin/node
# Every object of a shared-memory module is built with atomics: the game runs threads.
flags="-O2 -pthread"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake_web=(cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=$toolchain -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" -DCMAKE_INSTALL_PREFIX=$prefix
  -DCMAKE_PREFIX_PATH=$prefix -DCMAKE_FIND_ROOT_PATH=$prefix -DBUILD_SHARED_LIBS=OFF)

# The unpacked Debian source of PACKAGE in $src/PACKAGE (its version in $src/PACKAGE.version).
fetch() {
  local package=$1 dir=$src/$1
  [[ -d $dir ]] && return 0
  local tmp
  tmp=$(mktemp -d "$src/.fetch.XXXXXX")
  (cd "$tmp" && apt-get source --download-only -qq "$package" >/dev/null)
  local dsc
  dsc=$(ls "$tmp"/*.dsc | head -1)
  sed -n 's/^Version: //p' "$dsc" >"$tmp/version"
  dpkg-source --no-check -x "$dsc" "$tmp/tree" >/dev/null
  mv "$tmp/version" "$src/$package.version"
  mv "$tmp/tree" "$dir"
  rm -rf "$tmp"
}

# Runs "build_NAME" unless the stamp of NAME says it is done with this source and these flags.
step() {
  local name=$1 package=$2
  fetch "$package"
  local want="$(cat "$src/$package.version") $flags $(declare -f "build_$name" | sha1sum | cut -c1-12)"
  [[ -f $prefix/$name.stamp && "$(cat "$prefix/$name.stamp")" == "$want" ]] && return 0
  echo "web libraries: building $name ($(cat "$src/$package.version"))"
  rm -rf "${work:?}/$name"
  mkdir -p "$work/$name"
  # A subshell of its own, so that the first failing command stops the build.
  local status=0
  set +e
  (set -e; "build_$name" "$src/$package" "$work/$name") >"$work/$name.log" 2>&1
  status=$?
  set -e
  if [[ $status -ne 0 ]]; then
    echo "error: building $name failed; see $work/$name.log" >&2
    tail -20 "$work/$name.log" >&2
    exit 1
  fi
  echo "$want" >"$prefix/$name.stamp"
}

build_sdl2() {
  "${cmake_web[@]}" -S "$1" -B "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
  cmake --build "$2" -j "$jobs" && cmake --install "$2"
}
build_sdl2_image() {
  "${cmake_web[@]}" -S "$1" -B "$2" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
  cmake --build "$2" -j "$jobs" && cmake --install "$2"
}
build_sdl2_mixer() {
  "${cmake_web[@]}" -S "$1" -B "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_MP3=ON \
    -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB
  cmake --build "$2" -j "$jobs" && cmake --install "$2"
}
build_freetype() {
  "${cmake_web[@]}" -S "$1" -B "$2" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$2" -j "$jobs" && cmake --install "$2"
}
build_harfbuzz() {
  # One translation unit with FreeType's functions; no glib, ICU or cairo.
  local o=$2/harfbuzz.o
  em++ $flags -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT=0 \
    -I"$prefix/include/freetype2" -c "$1/src/harfbuzz.cc" -o "$o"
  emar rcs "$prefix/lib/libharfbuzz.a" "$o"
  mkdir -p "$prefix/include/harfbuzz"
  cp "$1"/src/hb*.h "$prefix/include/harfbuzz/"
}
build_sdl2_ttf() {
  "${cmake_web[@]}" -S "$1" -B "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_FREETYPE=ON \
    -Dharfbuzz_INCLUDE_PATH=$prefix/include/harfbuzz -Dharfbuzz_LIBRARY=$prefix/lib/libharfbuzz.a \
    -DFREETYPE_INCLUDE_DIRS=$prefix/include/freetype2 -DFREETYPE_LIBRARY=$prefix/lib/libfreetype.a
  cmake --build "$2" -j "$jobs" && cmake --install "$2"
}
build_sqlite3() {
  # Debian's source has no amalgamation: make it with the host's tools, then compile it alone.
  (cd "$2" && "$1/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c)
  emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$2/sqlite3.c" -o "$2/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$2/sqlite3.o"
  cp "$2/sqlite3.h" "$1/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$2/sqlite3.h" "$prefix/include/"
}

step sdl2 libsdl2
step sdl2_image libsdl2-image
step sdl2_mixer libsdl2-mixer
step freetype freetype
step harfbuzz harfbuzz
step sdl2_ttf libsdl2-ttf
step sqlite3 sqlite3
