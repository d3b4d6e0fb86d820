#include "game/GameResult.h"

#include <gtest/gtest.h>

namespace {

using chess::Color;
using chess::EndReason;
using chess::Outcome;

TEST(GameResult, TheWinnerIsNamedAsTheScreenSeesTheSides) {
    const struct {
        const char* name;
        Outcome outcome;
        std::optional<Color> engineSide;
        GameWinner winner;
        const char* sound;
        const char* event;
    } cases[] = {
        {"white mates a friend", Outcome::win(Color::White, EndReason::Checkmate), std::nullopt,
         GameWinner::White, "right.mp3", "White_Win"},
        {"black wins on time", Outcome::win(Color::Black, EndReason::Time), std::nullopt,
         GameWinner::Black, "right.mp3", "Black_Win"},
        {"the engine with black mates", Outcome::win(Color::Black, EndReason::Checkmate),
         Color::Black, GameWinner::Computer, "alert_sound.mp3", "Computer_Win"},
        {"the user with black mates the engine", Outcome::win(Color::Black, EndReason::Checkmate),
         Color::White, GameWinner::You, "right.mp3", "You_Win"},
        {"a draw against the engine", Outcome::draw(EndReason::Stalemate), Color::White,
         GameWinner::Draw, "alert_sound.mp3", "Draw"},
    };
    for (const auto& c : cases) {
        const GameWinner winner = winnerOf(c.outcome, c.engineSide);
        EXPECT_EQ(winner, c.winner) << c.name;
        EXPECT_STREQ(resultSound(winner), c.sound) << c.name;
        EXPECT_STREQ(resultEvent(winner), c.event) << c.name;
    }
}

TEST(GameResult, EveryWinnerAndReasonHasItsSentence) {
    const struct {
        GameWinner winner;
        EndReason reason;
        const char* text;
    } cases[] = {
        {GameWinner::Black, EndReason::Checkmate, "Black wins by checkmate"},
        {GameWinner::White, EndReason::Time, "White wins on time"},
        {GameWinner::White, EndReason::Resignation, "White wins by resignation"},
        {GameWinner::You, EndReason::Checkmate, "You win by checkmate"},
        {GameWinner::Computer, EndReason::Resignation, "The computer wins by resignation"},
        {GameWinner::Computer, EndReason::Time, "The computer wins on time"},
        {GameWinner::Draw, EndReason::Stalemate, "Draw by stalemate"},
        {GameWinner::Draw, EndReason::Repetition, "Draw by threefold repetition"},
        {GameWinner::Draw, EndReason::FiftyMoves, "Draw by the fifty-move rule"},
        {GameWinner::Draw, EndReason::InsufficientMaterial, "Draw by insufficient material"},
        {GameWinner::Draw, EndReason::Agreement, "Draw by agreement"},
        {GameWinner::Draw, EndReason::Time, "Draw: time is up, but no mate is possible"},
        {GameWinner::Black, EndReason::Stalemate, "Black wins"},
        {GameWinner::Draw, EndReason::Checkmate, "Draw"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(resultKey(c.winner, c.reason), c.text);
    EXPECT_EQ(chess::pgnResult(Outcome::win(Color::Black, EndReason::Resignation)), "0-1");
    EXPECT_EQ(chess::pgnResult(Outcome::win(Color::White, EndReason::Time)), "1-0");
    EXPECT_EQ(chess::pgnResult(Outcome::draw(EndReason::Agreement)), "1/2-1/2");
}

} // namespace
