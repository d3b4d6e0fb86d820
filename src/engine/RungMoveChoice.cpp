#include "engine/RungMoveChoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int MATE_SCORE = 30000;
// Mates within this many moves are scored as mates; beyond it a score is a score.
constexpr int LONGEST_MATE = 500;
// What a mate is worth in the loss a beginner aims at: far above a queen, a shorter one more.
constexpr int MATE_WORTH_CP = 2000;
constexpr int MATE_STEP_CP = 20;
// A move a beginner sees is still not played when it throws this much away.
constexpr int OBVIOUS_MOST_LOSS_CP = 150;

// A uniform number in [0, 1) from the generator's own bits: the same on every standard library.
double unit(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// Scores on one scale of centipawns, mates compressed just above every plain score.
int worth(int score) {
    const int distance = MATE_SCORE - std::abs(score);
    if (distance > LONGEST_MATE) return score;
    const int mate = MATE_WORTH_CP - MATE_STEP_CP * distance;
    return score > 0 ? mate : -mate;
}

bool isMateInOne(const ScoredMove& move) {
    return move.score == MATE_SCORE - 1;
}

// The best scored move a beginner sees, if any loses little.
const ScoredMove* obviousMove(const std::vector<ScoredMove>& sorted, const BeginnerView& view) {
    const int best = worth(sorted.front().score);
    for (const ScoredMove& candidate : sorted) {
        if (best - worth(candidate.score) > OBVIOUS_MOST_LOSS_CP) break;
        if (isMateInOne(candidate) || isObviousMove(view, candidate.move)) return &candidate;
    }
    return nullptr;
}

// The candidate whose loss from the best score is nearest to loss.
const ScoredMove& nearestLoss(const std::vector<ScoredMove>& sorted, int best, double loss) {
    const ScoredMove* nearest = &sorted.front();
    double distance = loss;
    for (const ScoredMove& candidate : sorted) {
        const double off = std::abs(best - worth(candidate.score) - loss);
        if (off < distance) {
            distance = off;
            nearest = &candidate;
        }
    }
    return *nearest;
}
} // namespace

std::optional<ScoredMove> scoredMoveFrom(const SearchInfo& info) {
    if (info.pv.empty() || info.lowerbound || info.upperbound) return std::nullopt;
    if (info.scoreMate) {
        const int mate = *info.scoreMate;
        return ScoredMove{info.pv.front(), mate > 0 ? MATE_SCORE - mate : -MATE_SCORE - mate};
    }
    if (!info.scoreCp) return std::nullopt;
    return ScoredMove{info.pv.front(), std::clamp(*info.scoreCp, LONGEST_MATE - MATE_SCORE + 1,
                                                  MATE_SCORE - LONGEST_MATE - 1)};
}

std::string chooseRungMove(const RungStyle& style, std::vector<ScoredMove> candidates,
                           const BeginnerView& view, std::mt19937_64& random) {
    if (candidates.empty()) return {};
    std::sort(candidates.begin(), candidates.end(), [](const ScoredMove& a, const ScoredMove& b) {
        return a.score != b.score ? a.score > b.score : a.move < b.move;
    });
    // Two draws every move, so that one choice never shifts the ones after it.
    const double seen = unit(random);
    const double aimed =
        -static_cast<double>(std::max(1, style.meanLossCp)) * std::log1p(-unit(random));
    const int best = worth(candidates.front().score);
    if (seen >= style.obviousChance) return nearestLoss(candidates, best, aimed).move;
    if (const ScoredMove* obvious = obviousMove(candidates, view)) return obvious->move;
    // Looking at the board, a beginner keeps the queen out of reach when anything else will do,
    // unless the queen only seems to hang: the scores say it costs little.
    std::vector<ScoredMove> safe = candidates;
    std::erase_if(safe, [&](const ScoredMove& m) {
        return best - worth(m.score) > OBVIOUS_MOST_LOSS_CP && leavesTheQueenHanging(view, m.move);
    });
    return nearestLoss(safe.empty() ? candidates : safe, best, aimed).move;
}

} // namespace engine
