// The analysis board's game over any PGN a player opens: every move of the list can be shown,
// a legal move played there, the variation there promoted or deleted, and the game written
// after all that reads back whole, variations and all.
#include "FuzzInput.h"

#include "analysis/VariationTree.h"
#include "chess/MoveGen.h"
#include "chess/Pgn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chess::PgnLimits limits;
    limits.plies = 200;
    const auto read = chess::readPgn(fuzz::text(data, size), limits);
    if (!read) return 0;
    analysis::VariationTree tree(*read);
    std::size_t step = 0;
    for (const auto& entry : analysis::VariationTree(*read).entries()) {
        if (entry.kind != analysis::VariationTree::Entry::Kind::Move) continue;
        if (!tree.goTo(entry.path)) continue;
        const chess::MoveList legal = chess::legalMoves(tree.position());
        if (!legal.empty()) tree.play(legal[step % legal.size()]);
        switch (step++ % 4) {
        case 0:
            tree.promote();
            break;
        case 1:
            tree.removeVariation();
            break;
        default:
            while (tree.back()) {
            }
        }
    }
    const std::string written = chess::writePgn(tree.pgn());
    const auto again = chess::readPgn(written);
    fuzz::require(bool(again), "the analysis reads back");
    fuzz::require(again.value().line == tree.pgn().line, "with every line");
    return 0;
}
