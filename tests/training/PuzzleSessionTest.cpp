/*
 * Tests a puzzle session in its four modes against a user model that keeps what the session
 * learns. The session serves a current puzzle, takes onMistake() and onSolved() as the attempt
 * goes, and moves on with next(). Results such as the rating, solved marks, best streak and daily
 * mark land in the model, so most checks read them there. The session works on the caller's model,
 * and a later session on it can carry on from what was left.
 */
#include "training/PuzzleSession.h"

#include "training/Glicko2.h"
#include "training/RatedAttempt.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

using training::PuzzleMode;
using training::PuzzleSession;

namespace {

const std::vector<RatedPuzzle> kPuzzles = {
    {1, 1, 700},  {1, 2, 760},  {2, 1, 900},  {2, 2, 1010}, {3, 1, 1200},
    {3, 2, 1490}, {4, 1, 1500}, {4, 2, 1520}, {5, 1, 1700}, {5, 2, 2100},
};

// A hundred puzzles from 600 to 2580, dense as the real list is.
std::vector<RatedPuzzle> denseList() {
    std::vector<RatedPuzzle> list;
    // Twenty puzzles a theme, 20 rating points apart: i = 25 gives theme 2, number 6, rating 1100.
    for (int i = 0; i < 100; ++i)
        list.push_back({i / 20 + 1, i % 20 + 1, 600 + 20 * i});
    return list;
}
const std::vector<RatedPuzzle> kDense = denseList();

// Starts with five empty solved lists and theme 2, number 1 chosen, which is id 501, rated 900 in
// kPuzzles.
class PuzzleSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        user.setPuzzles_win(std::vector<std::vector<bool>>(5));
        user.setPuzzleTheme(2);
        user.setPuzzle(1);
    }
    PuzzleSession session(PuzzleMode mode, int day = 20819) {
        return PuzzleSession(user, kPuzzles, mode, day);
    }
    UserModel user;
};

} // namespace

// The first attempt rates once, whatever follows; only a clean solve marks the puzzle solved.
TEST_F(PuzzleSessionTest, OnlyTheFirstAttemptRatesAndOnlyACleanSolveCounts) {
    PuzzleSession s = session(PuzzleMode::Themes);
    ASSERT_EQ(s.current()->id(), 501);
    s.onMistake();
    s.onMistake();
    s.onSolved();
    // The expected rating comes from one lost game against 900, so a second mistake or the later
    // solve being rated would show as a different value.
    const training::Glicko2Rating lost =
        training::glicko2Update({}, {{900, training::kPuzzleDeviation, 0}});
    EXPECT_DOUBLE_EQ(user.getTraining().rating.rating, lost.rating);
    EXPECT_EQ(user.getTraining().history.size(), 1u);
    EXPECT_LT(s.ratingChange(), 0);
    EXPECT_FALSE(user.isSolved(2, 1));
    EXPECT_TRUE(user.isTried(2, 1));
    // A clean replay solves it, unrated.
    s.startAttempt();
    s.onSolved();
    EXPECT_TRUE(user.isSolved(2, 1));
    EXPECT_FALSE(user.isTried(2, 1));
    EXPECT_EQ(user.getTraining().history.size(), 1u);
    EXPECT_EQ(s.ratingChange(), 0);
}

TEST_F(PuzzleSessionTest, AnOlderRecordsSolvedPuzzleIsNoFirstAttempt) {
    // The puzzle is marked solved while the history is still empty, as no rated attempt was made.
    // The mark alone must keep the mistake from being rated.
    user.markSolved(2, 1);
    PuzzleSession s = session(PuzzleMode::Themes);
    s.onMistake();
    EXPECT_TRUE(user.getTraining().history.empty());
    EXPECT_TRUE(user.isSolved(2, 1));
}

TEST_F(PuzzleSessionTest, ThemesGoOnToTheNextNumberAndWrap) {
    // Number 500 is the last of a theme, so next() wraps to 1 and stays in theme 2.
    user.setPuzzle(500);
    PuzzleSession s = session(PuzzleMode::Themes);
    EXPECT_EQ(s.current()->rating, 0); // no such puzzle in the list: unrated
    s.next();
    EXPECT_EQ(user.getPuzzle(), 1);
    EXPECT_EQ(s.current()->id(), 501);
}

TEST_F(PuzzleSessionTest, TheRatedModeServesUnseenPuzzlesNearTheRating) {
    PuzzleSession s = session(PuzzleMode::Rated);
    ASSERT_TRUE(s.current());
    EXPECT_EQ(s.current()->rating, 1500);
    s.onSolved();
    EXPECT_GT(user.getTraining().rating.rating, 1500);
    s.next();
    ASSERT_TRUE(s.current());
    EXPECT_NE(s.current()->rating, 1500);
    // The session chooses by the new rating: 1700 is nearer than 1520 only once the win has lifted
    // the rating past 1610, halfway between them.
    EXPECT_EQ(s.current()->rating, 1700);
    // Everything seen: nothing to serve.
    for (const RatedPuzzle& p : kPuzzles)
        user.markTried(p.theme, p.number);
    s.next();
    EXPECT_FALSE(s.current());
}

TEST_F(PuzzleSessionTest, AStreakRisesEndsAtTheFirstMistakeAndKeepsTheBest) {
    PuzzleSession s(user, kDense, PuzzleMode::Streak, 20819);
    int previous = 0;
    for (int solved = 1; solved <= 3; ++solved) {
        ASSERT_TRUE(s.current());
        EXPECT_GT(s.current()->rating, previous);
        previous = s.current()->rating;
        s.onSolved();
        EXPECT_EQ(s.streak(), solved);
        s.next();
    }
    // The mistake falls on the fourth puzzle, so the count stays at the three solved before it.
    s.onMistake();
    EXPECT_TRUE(s.streakEnded());
    EXPECT_EQ(s.streak(), 3);
    EXPECT_EQ(user.getTraining().bestStreak, 3);
    // Zero means no puzzle is kept to resume on, so the ended streak cannot be taken up again.
    EXPECT_EQ(user.getTraining().streakPuzzle, 0);
    // Solving the missed puzzle afterwards does not bring the streak back.
    s.onSolved();
    EXPECT_EQ(s.streak(), 3);
    // Only next() clears the ended state and starts a new run from 0; the best streak of 3
    // outlives it.
    s.next();
    EXPECT_FALSE(s.streakEnded());
    EXPECT_EQ(s.streak(), 0);
    s.onSolved();
    EXPECT_EQ(s.streak(), 1);
    EXPECT_EQ(user.getTraining().bestStreak, 3);
}

// A streak left on a puzzle goes on there; one that ended starts again.
TEST_F(PuzzleSessionTest, AStreakGoesOnWhereItWasLeft) {
    // The first session is destroyed at the end of the block, so the second can learn the puzzle
    // and the count only from the user model.
    int left = 0;
    {
        PuzzleSession s(user, kDense, PuzzleMode::Streak, 20819);
        s.onSolved();
        s.next();
        left = s.current()->id();
    }
    PuzzleSession again(user, kDense, PuzzleMode::Streak, 20819);
    EXPECT_EQ(again.current()->id(), left);
    EXPECT_EQ(again.streak(), 1);
}

TEST_F(PuzzleSessionTest, TheDailyPuzzleIsTheDaysAndIsMarkedSolvedForThatDay) {
    PuzzleSession a = session(PuzzleMode::Daily, 20819);
    PuzzleSession b = session(PuzzleMode::Daily, 20819);
    ASSERT_TRUE(a.current() && b.current());
    EXPECT_EQ(a.current()->id(), b.current()->id());
    a.onMistake();
    a.onSolved();
    EXPECT_EQ(user.getTraining().dailySolvedDay, 0);
    // In the daily mode next() serves the same puzzle again as a new attempt, and this time a
    // solve without a mistake records the day.
    a.next();
    EXPECT_EQ(a.current()->id(), b.current()->id());
    a.onSolved();
    EXPECT_EQ(user.getTraining().dailySolvedDay, 20819);
}

TEST_F(PuzzleSessionTest, ADatabaseWithoutRatingsServesNoRatedPuzzle) {
    // With an empty list the rated mode has no current puzzle, and the calls that follow must
    // still leave the history empty. The themes mode builds its puzzle from the chosen theme and
    // number, so it goes on working unrated.
    const std::vector<RatedPuzzle> none;
    PuzzleSession rated(user, none, PuzzleMode::Rated, 20819);
    EXPECT_FALSE(rated.current());
    rated.onMistake();
    rated.onSolved();
    rated.next();
    EXPECT_TRUE(user.getTraining().history.empty());
    PuzzleSession themes(user, none, PuzzleMode::Themes, 20819);
    ASSERT_TRUE(themes.current());
    EXPECT_EQ(themes.current()->id(), 501);
    themes.onSolved();
    EXPECT_TRUE(user.isSolved(2, 1));
    EXPECT_TRUE(user.getTraining().history.empty());
}
