#include "training/PuzzleChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace training {
namespace {

// A streak climbs by about this much a puzzle and picks among this many near the step.
constexpr int kStreakStep = 40;
constexpr std::size_t kStreakChoices = 5;
// The first puzzle of a streak is rated at least this.
constexpr int kStreakStart = 600;

// SplitMix64's finaliser: neighbouring days land far apart in the list.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

bool byRating(const RatedPuzzle& a, const RatedPuzzle& b) {
    return std::tie(a.rating, a.theme, a.number) < std::tie(b.rating, b.theme, b.number);
}

} // namespace

std::optional<RatedPuzzle> ratedChoice(const std::vector<RatedPuzzle>& puzzles, double rating,
                                       const PuzzleSeen& seen) {
    std::optional<RatedPuzzle> best;
    double bestDistance = 0;
    for (const RatedPuzzle& p : puzzles) {
        if (seen(p)) continue;
        const double distance = std::fabs(p.rating - rating);
        if (!best || distance < bestDistance || (distance == bestDistance && byRating(p, *best))) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<RatedPuzzle> streakChoice(const std::vector<RatedPuzzle>& puzzles, int previous,
                                        int run, const PuzzleSeen& seen) {
    const int floor = previous == 0 ? kStreakStart - 1 : previous;
    std::vector<RatedPuzzle> above;
    for (const RatedPuzzle& p : puzzles)
        if (p.rating > floor) above.push_back(p);
    if (above.empty()) return std::nullopt;
    const int target = previous == 0 ? kStreakStart : previous + kStreakStep;
    std::sort(above.begin(), above.end(), [&](const RatedPuzzle& a, const RatedPuzzle& b) {
        const int da = std::abs(a.rating - target), db = std::abs(b.rating - target);
        if (da != db) return da < db;
        return byRating(a, b);
    });
    // The few nearest the step, the unseen among them when there are any.
    above.resize(std::min(kStreakChoices, above.size()));
    std::vector<RatedPuzzle> unseen;
    for (const RatedPuzzle& p : above)
        if (!seen(p)) unseen.push_back(p);
    const std::vector<RatedPuzzle>& pool = unseen.empty() ? above : unseen;
    const auto pick = static_cast<std::size_t>(mix(static_cast<std::uint64_t>(run)) % pool.size());
    return pool[pick];
}

std::optional<RatedPuzzle> dailyChoice(const std::vector<RatedPuzzle>& puzzles, int day) {
    if (puzzles.empty()) return std::nullopt;
    // In ID order, so the list's order as read cannot change the pick.
    std::vector<RatedPuzzle> sorted = puzzles;
    std::sort(sorted.begin(), sorted.end(),
              [](const RatedPuzzle& a, const RatedPuzzle& b) { return a.id() < b.id(); });
    const std::uint64_t index = mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(day)));
    return sorted[index % sorted.size()];
}

} // namespace training
