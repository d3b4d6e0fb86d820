#!/usr/bin/env bash
# What a player sees when the game starts in a window (on a virtual display): one line saying it
# starts and where its data is kept, and no lines from the sound probe, whether there is a sound
# device or none; where there is one, sound is on. And the version on the command line and in
# the credits.
# Usage: start-up.sh CHESS_BINARY VERSION
set -euo pipefail
chess=$(realpath "$1") version=$2
fail() { echo "$*" >&2; exit 1; }

answer=$("$chess" --version) || fail "--version failed: $answer"
[[ $answer == "chess $version" ]] || fail "--version printed \"$answer\", not \"chess $version\""

work=$(mktemp -d "${TMPDIR:-/tmp}/chess-start.XXXXXX")
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The credits name the same version.
printf 'idle 30\ntap-text i\nexpect-scene CreditScene\nexpect-text "Version %s"\n' "$version" \
  >"$work/credits.script"
"$chess" --headless --size 360x640 --data-dir "$work/data" --script "$work/credits.script" \
  >/dev/null || fail "the credits do not show \"Version $version\""

for program in Xvfb xdotool; do
  command -v "$program" >/dev/null || fail "needs $program (./test.sh installs it)"
done
Xvfb -displayfd 3 -screen 0 800x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.2; done
display=:$(head -1 "$work/display")
[[ $display != : ]] || fail "Xvfb did not start"

# Starts the game with this home folder (whose .asoundrc, if any, names the sound device), lets
# the sound device open in the background, ends it as the desktop does and checks what it said.
# Prints the game's thread names.
start() {
  mkdir -p "$work/data"
  env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY HOME="$1" DISPLAY="$display" \
    ASAN_OPTIONS=detect_leaks=0 "$chess" --data-dir "$work/data" --window 360x640 \
    >"$work/out" 2>"$work/err" &
  local game=$!
  DISPLAY=$display timeout 30 xdotool search --sync --name '^Chess$' >/dev/null ||
    { kill "$game"; fail "no window; the game printed: $(cat "$work/out" "$work/err")"; }
  sleep 3
  cat /proc/"$game"/task/*/comm
  kill -TERM "$game"
  local status=0
  wait "$game" || status=$?
  [[ $status -eq 0 ]] || fail "the game ended with $status: $(cat "$work/err")"
  local expected="Chess $version is starting; games and settings are kept in $work/data"
  [[ $(cat "$work/out") == "$expected" ]] ||
    fail "standard output was \"$(cat "$work/out")\", not the one line \"$expected\""
  if grep -q 'ALSA lib' "$work/err"; then
    fail "the sound probe printed: $(cat "$work/err")"
  fi
}

# This machine's own sound: on one without a card, alsa-lib's default device finds none.
mkdir -p "$work/home"
start "$work/home" >/dev/null
# A device that plays into nothing: the game opens it and plays.
mkdir -p "$work/null"
printf 'pcm.!default { type null }\n' >"$work/null/.asoundrc"
threads=$(start "$work/null")
grep -q '^SDLAudio' <<<"$threads" || fail "the sound device did not open; threads: $threads"
echo "start line, quiet probe and version as expected"
