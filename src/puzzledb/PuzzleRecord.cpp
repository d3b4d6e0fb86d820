#include "puzzledb/PuzzleRecord.h"

#include "chess/Fen.h"
#include "chess/Game.h"
#include "puzzledb/SQLiteHelper.h"

#include <array>
#include <optional>
#include <sstream>
#include <vector>

namespace {

constexpr std::array<const char*, 6> THEME_NAMES{"",        "mateIn1", "mateIn2",
                                                 "mateIn3", "mateIn4", "mateIn5"};
constexpr std::array<const char*, 6> THEME_TITLES{"",          "Mate In 1", "Mate In 2",
                                                  "Mate In 3", "Mate In 4", "Mate In 5"};

bool isTheme(int theme) {
    return theme >= 1 && theme <= 5;
}

// The opponent's move and at least the mating reply, all legal, the last one mating. The start
// position comes back as the model writes it, so that the board reads the same position the
// check did (a stray space read alike by both).
std::optional<std::string> solvableStart(const std::string& fen,
                                         const std::vector<std::string>& moves) {
    const auto start = chess::readFen(fen);
    if (!start || moves.size() < 2) return std::nullopt;
    chess::Game game(*start);
    for (const std::string& move : moves)
        if (!game.playUci(move)) return std::nullopt;
    if (game.ending() != chess::Ending::Checkmate) return std::nullopt;
    return chess::writeFen(*start);
}

} // namespace

std::vector<std::string> splitMoveLine(const std::string& line) {
    std::vector<std::string> moves;
    std::istringstream in(line);
    for (std::string move; in >> move;)
        moves.push_back(move);
    return moves;
}

std::string puzzleThemeName(int theme) {
    return isTheme(theme) ? THEME_NAMES[theme] : "";
}

std::string puzzleThemeTitle(int theme) {
    return isTheme(theme) ? THEME_TITLES[theme] : "";
}

PuzzleRecord PuzzleRecord::read(SQLiteHelper& db, int number, int theme) {
    PuzzleRecord record;
    if (!isTheme(theme)) return record;
    const std::string name = puzzleThemeName(theme);
    // The line is read first: a row that is not there leaves the FEN of the last row read.
    std::string line = db.getAnswerStr(number, name);
    if (line.empty()) return record;
    return fromRow(db.getPuzzleFEN(number, name), line);
}

PuzzleRecord PuzzleRecord::fromRow(const std::string& fen, const std::string& line) {
    PuzzleRecord record;
    std::vector<std::string> moves = splitMoveLine(line);
    std::optional<std::string> start = solvableStart(fen, moves);
    if (!start) return record;
    record.fen = *start;
    for (const std::string& move : moves)
        record.line += (record.line.empty() ? "" : " ") + move;
    record.moves = std::move(moves);
    record.usable = true;
    return record;
}

bool PuzzleRecord::opponentIsWhite() const {
    const auto start = chess::readFenLeniently(fen);
    return !start || start->sideToMove == chess::Color::White;
}
