#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# --san builds and tests with the address and undefined-behaviour sanitizers.
# --fuzz [SECONDS] builds the fuzz targets with clang and runs each for SECONDS (default 30).
# --arm64 cross-builds for arm64 (Linux phones) and runs the tests under qemu-user, but for those
# that start the game or the tool as a program of their own (the amd64 run covers them).
# --web builds the web version (./web.sh) and runs its tests (tests/web) in Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")"
dir=build options=(-DCHESS_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo) skip=() run=()
case "${1:-}" in
  "") ;;
  --san)
    dir=build-san options+=(-DCHESS_SANITIZE=ON)
    supp=$PWD/tools/sanitizers
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:suppressions=$supp/ubsan.supp
    ;;
  --fuzz)
    seconds=${2:-30}
    [[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: $0 --fuzz [SECONDS]" >&2; exit 2; }
    tools/ensure-deps.sh clang libclang-rt-14-dev
    tools/check-format.sh
    CC=clang CXX=clang++ tools/build.sh build-fuzz "${options[@]}" -DCHESS_FUZZ=ON
    exec tools/run-fuzz.sh build-fuzz "$seconds"
    ;;
  --arm64)
    dir=build-arm64 options+=(-DCMAKE_TOOLCHAIN_FILE=packaging/aarch64-linux-gnu.cmake)
    skip=(-E "$(grep -v -e '^#' -e '^$' packaging/arm64-skipped-tests.txt | paste -sd '|')") run=(nice)
    ;;
  --web)
    ./web.sh --build
    exec node --test --test-concurrency=1 tests/web/*.test.js
    ;;
  *) echo "usage: $0 [--san | --fuzz [SECONDS] | --arm64 | --web]" >&2; exit 2 ;;
esac
# The window tests drive a real window on a virtual display; the file dialog's tests answer it
# from a private session bus.
tools/ensure-deps.sh xvfb xauth xdotool python3 dbus-daemon
# The read-back tests load the game's PGN with chess.js; without it they fail, and say why.
tools/ensure-chessjs.sh || echo "warning: chess.js could not be installed (see above)" >&2
[[ "$dir" == build-arm64 ]] && tools/ensure-arm64.sh --tests
tools/check-format.sh
"${run[@]}" tools/build.sh "$dir" "${options[@]}"
# An empty suite is a broken build, not a pass.
"${run[@]}" ctest --test-dir "$dir" --output-on-failure --no-tests=error \
  -j "${CHESS_JOBS:-$(nproc)}" "${skip[@]}"
