// A FEN pasted into the editor: any text is a position or a reason; a position read (from six
// fields or four) is written back as a FEN that reads as the same position.
#include "FuzzInput.h"

#include "chess/Fen.h"
#include "editor/PastedFen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = readPastedFen(fuzz::text(data, size));
    if (!read) return 0;
    const std::string fen = chess::writeFen(read.value());
    const auto again = chess::readFen(fen);
    fuzz::require(bool(again), "a written FEN reads back");
    fuzz::require(again.value() == read.value(), "the same position");
    return 0;
}
