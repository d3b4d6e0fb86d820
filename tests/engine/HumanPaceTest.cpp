/*
 * Checks the pause engine::humanPause works out from a move, a clock, a floor and a jitter. Exact
 * pauses are left open: the tests hold bounds and the order between cases, over the same spread of
 * jitter values, so a retuned formula passes as long as these stay true. The helper pause() fixes
 * the floor, and the last test also raises it to show that the cap wins.
 */
#include "engine/HumanPace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using engine::PaceClock;
using engine::PaceMove;

// Even a forced move takes this long on a ten minute clock, but the cap goes below it on a short
// one: 100 ms with 3000 ms left.
constexpr auto FLOOR = 300ms;
const PaceClock TEN_MINUTES{600000, 0, std::nullopt};
const PaceClock UNLIMITED{};
// Twelfth move, most pieces on, many moves to weigh.
const PaceMove MIDDLEGAME{38, false, 12, 52};

std::chrono::milliseconds pause(const PaceMove& move, const PaceClock& clock, double jitter) {
    return engine::humanPause(move, clock, FLOOR, jitter);
}

// Over the whole spread of the jitter.
template <class Check> void forEveryJitter(Check check) {
    for (double jitter : {0.0, 0.25, 0.5, 0.75, 0.999})
        check(jitter);
}

TEST(HumanPace, ForcedMovesAndTakingBackComeAtOnce) {
    // One legal move, a taking back among 25 moves, and no legal move at all, which must still
    // give a pause.
    const PaceMove rows[] = {{1, false, 30, 20}, {25, true, 14, 50}, {0, false, 40, 3}};
    for (const PaceMove& move : rows)
        forEveryJitter([&](double jitter) {
            const auto took = pause(move, TEN_MINUTES, jitter);
            EXPECT_GE(took, FLOOR);
            EXPECT_LT(took, 500ms) << move.legalMoves;
        });
}

TEST(HumanPace, AComplexMiddlegameTakesSecondsOnATenMinuteClock) {
    forEveryJitter([](double jitter) {
        const auto took = pause(MIDDLEGAME, TEN_MINUTES, jitter);
        EXPECT_GE(took, 1500ms);
        EXPECT_LE(took, 6000ms);
    });
}

TEST(HumanPace, TheFirstMovesAndPlainPositionsTakeLessThanTheMiddlegame) {
    const PaceMove opening{20, false, 2, 62};
    const PaceMove fewChoices{8, false, 30, 30};
    const PaceMove endgame{14, false, 45, 8};
    forEveryJitter([&](double jitter) {
        const auto middle = pause(MIDDLEGAME, TEN_MINUTES, jitter);
        for (const PaceMove& move : {opening, fewChoices, endgame})
            EXPECT_LT(pause(move, TEN_MINUTES, jitter), middle) << move.fullmove;
    });
}

TEST(HumanPace, AShortClockHurriesAndALongOneAllowsMore) {
    forEveryJitter([](double jitter) {
        const auto blitz = pause(MIDDLEGAME, {60000, 0, std::nullopt}, jitter);
        const auto ten = pause(MIDDLEGAME, TEN_MINUTES, jitter);
        const auto slow = pause(MIDDLEGAME, {900000, 10000, std::nullopt}, jitter);
        EXPECT_LT(blitz, ten);
        EXPECT_LT(ten, slow);
        EXPECT_EQ(pause(MIDDLEGAME, UNLIMITED, jitter), ten);
    });
}

// Never more than a thirtieth of what is left, whatever the floor: no flag falls for the pause.
TEST(HumanPace, ThePauseStaysWithinAThirtiethOfTheClockAndAFixedTimesOwnTime) {
    // 600000 / 30 = 20000. The increment does not raise the cap: 3000 left with 2000 a move gives
    // 100. A clock at or below zero allows no pause, and a fixed time of 1000 allows three
    // quarters of it, 750.
    const struct {
        PaceClock clock;
        std::chrono::milliseconds most;
    } rows[] = {
        {{600000, 0, std::nullopt}, 20000ms}, {{30000, 0, std::nullopt}, 1000ms},
        {{3000, 2000, std::nullopt}, 100ms},  {{0, 0, std::nullopt}, 0ms},
        {{-50, 0, std::nullopt}, 0ms},        {{std::nullopt, 0, 1000}, 750ms},
        {{std::nullopt, 0, 5000}, 3750ms},
    };
    for (const auto& row : rows)
        forEveryJitter([&](double jitter) {
            for (const PaceMove& move : {MIDDLEGAME, PaceMove{1, false, 30, 20}}) {
                EXPECT_LE(pause(move, row.clock, jitter), row.most);
                // A floor of 9000 ms lies above every cap here but the first, so the cap has to
                // win over the floor.
                EXPECT_LE(engine::humanPause(move, row.clock, 9000ms, jitter), row.most);
            }
        });
}

} // namespace
