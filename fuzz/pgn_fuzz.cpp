// The PGN reader: any text is games or a reason; every game read is written and read back to
// the same start, moves and result. Read as a file is read within limits, the text gives the
// same first game, or a refusal.
#include "FuzzInput.h"

#include "chess/Pgn.h"

#include <sstream>

namespace {

void requireSameGame(const chess::PgnGame& a, const chess::PgnGame& b, const char* what) {
    fuzz::require(a.start == b.start, what);
    fuzz::require(a.result == b.result, what);
    fuzz::require(a.moves.size() == b.moves.size(), what);
    for (std::size_t i = 0; i < a.moves.size(); ++i)
        fuzz::require(a.moves[i].move == b.moves[i].move, what);
}

void readWithinLimits(const std::string& text) {
    chess::PgnLimits limits;
    limits.tagValue = 16;
    limits.comment = 8;
    limits.nags = 2;
    limits.headerBytes = 512;
    limits.plies = 64;
    std::istringstream in(text);
    const auto limited = chess::readPgn(in, limits);
    if (!limited) return;
    const auto whole = chess::readPgn(text);
    fuzz::require(bool(whole), "a game read within limits reads whole");
    requireSameGame(*limited, *whole, "within limits, the same game");
    for (const chess::PgnTag& tag : limited->tags)
        fuzz::require(tag.value.size() <= limits.tagValue + 3, "a tag value is kept cut");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    readWithinLimits(text);
    const auto games = chess::readPgnGames(text);
    if (!games) return 0;
    for (const chess::PgnGame& game : games.value()) {
        const auto again = chess::readPgn(chess::writePgn(game));
        fuzz::require(bool(again), "a written game reads back");
        requireSameGame(*again, game, "a written game reads back the same");
    }
    return 0;
}
