// A move typed on the keyboard, in the start position and one with promotions and castling:
// any text reads as a legal move, a reason, or nothing typed; a move read is legal, and every
// completion offered reads as a legal move of its own.
#include "FuzzInput.h"

#include "chess/Fen.h"
#include "chess/MoveGen.h"
#include "chess/TypedMove.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                            "r3k2r/1P6/8/8/8/8/6p1/R3K2R b KQkq - 0 1"}) {
        const auto pos = chess::readFen(fen);
        fuzz::require(bool(pos), "the fixture reads");
        const chess::TypedMove read = chess::readTypedMove(pos.value(), text);
        if (read.move) fuzz::require(chess::isLegal(pos.value(), *read.move), "a legal move");
        for (const std::string& san : chess::completeTypedMove(pos.value(), text)) {
            const chess::TypedMove again = chess::readTypedMove(pos.value(), san);
            fuzz::require(again.move && chess::isLegal(pos.value(), *again.move),
                          "a completion is a legal move");
        }
    }
    return 0;
}
