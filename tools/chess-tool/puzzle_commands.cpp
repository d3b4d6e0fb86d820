// Registers the puzzle database subcommands; their work lives in tools/puzzle-gen.
#include "Command.h"
#include "puzzle-gen/PuzzleCommands.h"

namespace {

CommandRegistration genPuzzles(
    "gen-puzzles",
    "--work WORK.db [--seeds FILE.jsonl] [--seed N] [--jobs N] "
    "[--target 500 | --targets N,N,N,N,N] [--min-theme 1] [--max-theme 5]"
    " [--first-game N] [--last-game N] [--screen-nodes N] "
    "[--refute-nodes N] [--prove-nodes N] [--eval-nodes N]"
    " [--alternative-nodes N] [--escalate-nodes N] [--exact-nodes N]"
    " [--worst-cp -250] [--all-moves] [--forcing-screen] [--skip-seed-positions] [--quiet-starts]"
    " [--engine PATH]",
    puzzlegen::runGenPuzzles);

CommandRegistration
    verifyPuzzles("verify-puzzles",
                  "DB [--sample N per theme] [--theme 1..5] [--jobs N] "
                  "[--work WORK.db] [--no-engine] [--refute-nodes N] [--prove-nodes N] "
                  "[--eval-nodes N] [--effort-nodes N] [--alternative-nodes N]"
                  " [--escalate-nodes N] [--exact-nodes N] [--engine PATH]",
                  puzzlegen::runVerifyPuzzles);

CommandRegistration
    buildDb("build-db",
            "--work WORK.db --out chesspuzzle.db --forgo FORGO.tsv --language "
            "LANGUAGE.tsv [--earlier REPLACED.db] [--per-theme 500] [--allow-short] "
            "[--min-standing CP] "
            "[--check-or-king-share PERCENT]",
            puzzlegen::runBuildDb);

CommandRegistration setLanguage("set-language", "DB LANGUAGE.tsv", puzzlegen::runSetLanguage);

} // namespace
