// A puzzle row (FEN on the first line, MOVES on the rest) checked as the database reader checks
// it, then played through a puzzle's match: a row that passes plays to its end, a mate.
#include "FuzzInput.h"

#include "chess/Fen.h"
#include "chess/Uci.h"
#include "match/Match.h"
#include "puzzledb/PuzzleRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    const PuzzleRecord record =
        PuzzleRecord::fromRow(input.substr(0, newline), input.substr(newline + 1));
    if (!record.usable) return 0;
    fuzz::require(splitMoveLine(record.line) == record.moves, "the line is its moves");
    const chess::Result<chess::Position> start = chess::readFen(record.fen);
    fuzz::require(static_cast<bool>(start), "a usable puzzle's FEN is a position");
    match::Match match(chess::Game(*start), MODE_PUZZLE, start->sideToMove());
    match.begin();
    for (const std::string& move : record.moves) {
        fuzz::require(!match.isOver(), "the line goes on until its last move");
        const chess::Result<chess::Move> legal = chess::parseUci(match.game().position(), move);
        fuzz::require(legal && match.play(*legal), "each move of the line is played");
    }
    fuzz::require(match.outcome() && match.outcome()->reason == chess::EndReason::Checkmate,
                  "the line ends in mate");
    return 0;
}
