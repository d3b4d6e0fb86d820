// A game file of games/ as the review reads it: the PGN, the evaluations and engine lines in its
// comments and variations, and the review written back, which must read back with the same
// scores and judgements, each line's first move, and every better move's line whole.
#include "FuzzInput.h"

#include "analysis/ReviewPgn.h"
#include "analysis/Score.h"
#include "chess/Pgn.h"

namespace {

void requireSameEval(const analysis::GameReview& review, const analysis::GameReview& back,
                     std::size_t position) {
    const auto& written = review.eval(position);
    const auto& read = back.eval(position);
    fuzz::require(written.has_value() == read.has_value(), "a position's eval reads back");
    if (!written) return;
    fuzz::require(written->score == read->score, "the score reads back as it was written");
    if (written->line.empty() || position == review.plies()) return;
    fuzz::require(!read->line.empty() && read->line.front() == written->line.front(),
                  "the best move reads back");
    if (written->line.front() != review.game().moves()[position])
        fuzz::require(read->line == written->line, "a better move's line reads back whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    if (const auto score = analysis::parseEvalText(text))
        fuzz::require(analysis::parseEvalText(analysis::evalText(*score)) == *score,
                      "an eval value reads back as it is written");
    const chess::Result<chess::PgnGame> pgn = chess::readPgn(text);
    if (!pgn) return 0;
    const analysis::GameReview review = analysis::reviewOfPgn(*pgn);
    chess::PgnGame annotated = *pgn;
    analysis::annotatePgn(annotated, review);
    const chess::Result<chess::PgnGame> again = chess::readPgn(chess::writePgn(annotated));
    fuzz::require(static_cast<bool>(again), "an annotated game reads back");
    const analysis::GameReview back = analysis::reviewOfPgn(*again);
    for (std::size_t position = 0; position <= review.plies(); ++position)
        requireSameEval(review, back, position);
    for (std::size_t ply = 0; ply < review.plies(); ++ply)
        fuzz::require(back.verdict(ply).judgement == review.verdict(ply).judgement,
                      "every move is judged as it was");
    return 0;
}
