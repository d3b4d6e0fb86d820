// The PGN reader and writer: any text is games or reasons; every game read is written, reads back
// to the same game (tags, start, every line with its comments and NAGs, result) and is written
// again to the same bytes. Read from a stream it is the same game; read within cut limits, the
// same moves, or a refusal.
#include "FuzzInput.h"

#include "chess/Pgn.h"

#include <sstream>

namespace {

void requireSameMoves(const chess::PgnGame& a, const chess::PgnGame& b, const char* what) {
    fuzz::require(a.start == b.start, what);
    fuzz::require(a.result == b.result, what);
    fuzz::require(a.line.moves.size() == b.line.moves.size(), what);
    for (std::size_t i = 0; i < a.line.moves.size(); ++i)
        fuzz::require(a.line.moves[i].move == b.line.moves[i].move, what);
}

void readWithinLimits(const std::string& text, const chess::Result<chess::PgnGame>& whole) {
    chess::PgnLimits limits;
    limits.tagValue = 16;
    limits.comment = 8;
    limits.nags = 2;
    limits.headerBytes = 512;
    limits.plies = 64;
    std::istringstream in(text);
    const auto limited = chess::readPgn(in, limits);
    if (!limited) return;
    fuzz::require(bool(whole), "a game read within limits reads whole");
    requireSameMoves(*limited, *whole, "within limits, the same moves");
    for (const chess::PgnTag& tag : limited->tags)
        fuzz::require(tag.value.size() <= limits.tagValue + 3, "a tag value is kept cut");
}

void writeAndReadBack(const chess::PgnGame& game) {
    const std::string written = chess::writePgn(game);
    const auto again = chess::readPgn(written);
    fuzz::require(bool(again), "a written game reads back");
    fuzz::require(*again == game, "a written game reads back the same");
    fuzz::require(chess::writePgn(*again) == written, "a game read back is written the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    const auto first = chess::readPgn(text);
    readWithinLimits(text, first);
    std::istringstream stream(text);
    const auto streamed = chess::readPgn(stream, {});
    fuzz::require(bool(streamed) == bool(first), "a stream reads as the text does");
    if (first) fuzz::require(*streamed == *first, "a stream gives the same game");
    chess::PgnReader reader(text);
    chess::PgnEntry entry;
    std::size_t end = 0;
    while (reader.next(entry)) {
        fuzz::require(end <= entry.begin && entry.begin <= entry.end && entry.end <= text.size(),
                      "each game takes its own bytes, in order");
        end = entry.end;
        if (entry.game) writeAndReadBack(*entry.game);
    }
    return 0;
}
