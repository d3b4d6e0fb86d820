/*
 * Settles the two stored moves by their text and asks winAfter only about others; an empty
 * callback counts as no answer.
 */
#include "training/PracticeJudge.h"

#include "analysis/Judgement.h"

namespace training {

PracticeAnswer judgePracticeMove(const PracticePosition& position, const std::string& uci,
                                 const WinAfterMove& winAfter) {
    if (uci == position.best) return PracticeAnswer::Accepted;
    if (uci == position.played) return PracticeAnswer::Refused;
    const std::optional<double> win = winAfter ? winAfter(uci) : std::nullopt;
    if (!win) return PracticeAnswer::Unknown;
    // With bestWin 60, a move that leaves 57 has lost 3 points and is accepted.
    const analysis::Judgement judgement = analysis::judgeLoss(position.bestWin - *win, false);
    return analysis::isMarked(judgement) ? PracticeAnswer::Refused : PracticeAnswer::Accepted;
}

} // namespace training
