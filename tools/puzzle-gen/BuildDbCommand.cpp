// build-db: writes the game's puzzle database from the verified candidates of a work
// database (with the survey's measures when it holds them), the FORGO rows and the language
// table.
#include <algorithm>
#include <cstdio>

#include "puzzle-gen/ArgList.h"
#include "puzzle-gen/PuzzleCommands.h"
#include "puzzle-gen/PuzzleDbWriter.h"
#include "puzzle-gen/PuzzleRules.h"
#include "puzzle-gen/PuzzleSelection.h"

namespace puzzlegen {

namespace {

bool readTable(const std::string& path, const char* what, TextRows& rows) {
    std::vector<std::string> problems;
    if (readTextTable(path, rows, problems)) return true;
    for (const auto& p : problems)
        std::fprintf(stderr, "build-db: %s %s: %s\n", what, path.c_str(), p.c_str());
    return false;
}

bool forgoWellFormed(const TextRows& forgo) {
    for (const auto& [piece, moves] : forgo) {
        MoveList list = splitMoves(moves);
        bool ok = !list.empty() && joinMoves(list) == moves;
        for (const auto& m : list)
            ok = ok && wellFormedMove(m);
        if (!ok) {
            std::fprintf(
                stderr,
                "build-db: the FORGO moves of \"%s\" are not UCI moves separated by spaces\n",
                piece.c_str());
            return false;
        }
    }
    return true;
}

// The rows of every theme, or false when a theme has fewer than `perTheme` puzzles.
bool choosePuzzles(WorkDb& work, int64_t perTheme, bool allowShort, const SelectRules& rules,
                   std::vector<PuzzleRow>& rows) {
    TakenKeys taken;
    bool complete = true;
    // The longest mates are the rarest: they claim their games first.
    for (int theme = 5; theme >= 1; --theme) {
        auto chosen =
            selectPuzzles(work.okCandidates(theme), static_cast<size_t>(perTheme), taken, rules);
        std::printf("%s: %zu puzzles\n", themeName(theme).c_str(), chosen.size());
        if (chosen.size() < static_cast<size_t>(perTheme)) {
            std::fprintf(stderr, "build-db: %s has %zu of %lld puzzles\n", themeName(theme).c_str(),
                         chosen.size(), static_cast<long long>(perTheme));
            complete = false;
        }
        for (size_t i = 0; i < chosen.size(); ++i) {
            int64_t number = static_cast<int64_t>(i) + 1;
            rows.push_back({(theme - 1) * perTheme + number, themeName(theme), number,
                            chosen[i].fen, chosen[i].moves, chosen[i].rating});
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const PuzzleRow& a, const PuzzleRow& b) { return a.id < b.id; });
    return complete || allowShort;
}

} // namespace

int runBuildDb(const std::vector<std::string>& argv) {
    ArgList args(argv, {"allow-short"});
    std::string workPath = args.text("work", "");
    std::string out = args.text("out", "");
    int64_t perTheme = args.number("per-theme", 500);
    SelectRules rules;
    rules.needStanding = args.has("min-standing");
    rules.minStanding = static_cast<int>(args.signedNumber("min-standing", -300));
    rules.checkOrKingShare = static_cast<int>(args.number("check-or-king-share", 100));
    if (!args.error().empty() || workPath.empty() || out.empty() || !args.has("forgo") ||
        !args.has("language") || perTheme < 1 || rules.checkOrKingShare > 100) {
        std::fprintf(stderr,
                     "usage: build-db --work WORK.db --out chesspuzzle.db --forgo FORGO.tsv "
                     "--language LANGUAGE.tsv\n"
                     "       [--earlier REPLACED.db] [--per-theme 500] [--allow-short] "
                     "[--min-standing CP] [--check-or-king-share PERCENT]\n%s\n",
                     args.error().c_str());
        return 2;
    }
    TextRows forgo;
    TextRows language;
    if (!readTable(args.text("forgo", ""), "FORGO", forgo) || !forgoWellFormed(forgo) ||
        !readTable(args.text("language", ""), "language", language))
        return 1;
    WorkDb work;
    std::string error;
    if (!work.open(workPath, error)) {
        std::fprintf(stderr, "build-db: %s\n", error.c_str());
        return 1;
    }
    // The database replaced, read before it is overwritten: its numbers carry the players'
    // solved marks.
    std::vector<PuzzleRow> earlierRows;
    Numbering earlier;
    if (args.has("earlier") && (!readPuzzleRows(args.text("earlier", ""), earlierRows, error) ||
                                !readNumbering(args.text("earlier", ""), earlier, error))) {
        std::fprintf(stderr, "build-db: %s\n", error.c_str());
        return 1;
    }
    auto measures = work.measures();
    if (!measures.empty()) rules.measures = &measures;
    std::vector<PuzzleRow> rows;
    if (!choosePuzzles(work, perTheme, args.has("allow-short"), rules, rows)) return 1;
    Numbering numbering = nextNumbering(earlierRows, earlier, rows);
    if (!writePuzzleDb(out, rows, forgo, language, error, numbering)) {
        std::fprintf(stderr, "build-db: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s: %zu puzzles, %zu FORGO rows, %zu language rows, numbering %d\n",
                out.c_str(), rows.size(), forgo.size(), language.size(), numbering.version);
    return 0;
}

} // namespace puzzlegen
