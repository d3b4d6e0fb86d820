#!/usr/bin/env bash
# Runs one automation script against the headless game in a fresh data folder and passes on
# the game's exit status. Files the script writes (shot, dump) land in a temporary working
# folder that is removed afterwards, unless CHESS_E2E_KEEP is set. A file NAME.setup beside
# NAME.script runs first, in bash in the working folder (data/ is the data folder, $E2E_DIR the
# scripts' folder), to lay down what an earlier version left there. A file NAME.restart beside
# NAME.script runs next, as the app's second start on the same data folder. A file NAME.check
# then runs in bash in the working folder (data/ is the data folder, output.txt what the game
# printed, $E2E_DIR the scripts' folder, $CHESS_BINARY the game) and fails the test when it
# fails. A file NAME.args holds more arguments for the first start, one a line (a file to open,
# relative to the working folder). The game starts in the English locale, or with the variables
# of NAME.env (NAME=value lines) for both starts.
# Usage: run-script.sh CHESS_BINARY SCRIPT
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 CHESS_BINARY SCRIPT" >&2
  exit 2
fi
chess=$(realpath "$1")
script=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/chess-e2e.XXXXXX")
if [[ -n "${CHESS_E2E_KEEP:-}" ]]; then
  echo "keeping $work" >&2
else
  trap 'rm -rf "$work"' EXIT
fi
mkdir "$work/data"
# The game takes its first language from the locale.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
variables="${script%.script}.env"
if [[ -f "$variables" ]]; then
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    [[ "$line" =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] || { echo "error: $variables: not NAME=value: $line" >&2; exit 2; }
    export "${line?}"
  done <"$variables"
fi
cd "$work"
status=0
setup="${script%.script}.setup"
if [[ -f "$setup" ]]; then
  E2E_DIR=$(dirname "$script") bash -euo pipefail "$setup" || exit 1
fi
arguments=()
if [[ -f "${script%.script}.args" ]]; then
  while IFS= read -r line; do
    [[ -n "$line" ]] && arguments+=("$line")
  done <"${script%.script}.args"
fi
# One core for the engines: they share the machine with the other tests, and a review on one
# thread says the same each run, as the scripts check word for word.
"$chess" --headless --size 360x640 --jobs 1 --data-dir "$work/data" --script "$script" "${arguments[@]}" >output.txt || status=$?
# NAME.restart beside NAME.script: the app's next start, on the same data folder.
next="${script%.script}.restart"
if [[ $status -eq 0 && -f "$next" ]]; then
  "$chess" --headless --size 360x640 --jobs 1 --data-dir "$work/data" --script "$next" >>output.txt || status=$?
fi
check="${script%.script}.check"
if [[ $status -eq 0 && -f "$check" ]]; then
  CHESS_BINARY=$chess E2E_DIR=$(dirname "$script") bash -euo pipefail "$check" || status=$?
fi
exit "$status"
