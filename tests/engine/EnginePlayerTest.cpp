// The computer's player asks the robot about the game as it stands once the picture has
// settled, and plays only an answer to that question.
#include "RobotFixture.h"

#include "chess/Uci.h"
#include "match/EnginePlayer.h"

namespace {

// The move of the text in the match's position, or a made-up one it never had.
chess::Move move(const match::Match& game, const char* uci) {
    const auto legal = chess::parseUci(game.game().position(), uci);
    return legal ? *legal : chess::Move(chess::A1, chess::A2);
}

struct EnginePlayerTest : RobotFixture {
    bool settled = false;
    std::size_t goes() {
        std::size_t n = 0;
        for (const std::string& line : sent())
            n += line.rfind("go", 0) == 0;
        return n;
    }
};

TEST_F(EnginePlayerTest, TheEngineIsAskedAboutTheGameOnceThePictureHasSettled) {
    startRobot();
    match::Match game(chess::Game(), MODE_VS_COMPUTER, chess::Color::Black);
    match::EnginePlayer engine(*robot, [this] { return settled; }, {});
    game.seat(chess::Color::Black, &engine);
    game.begin();
    ASSERT_TRUE(game.play(*chess::parseUci(game.game().position(), "e2e4")));
    EXPECT_TRUE(engine.isToMove());
    // While the player's move still slides, nothing is asked, and an answer is no answer.
    engine.poll();
    engine.deliver(move(game, "e7e5"));
    EXPECT_EQ(game.game().moves().size(), 1u);
    EXPECT_EQ(goes(), 0u);
    settled = true;
    engine.poll();
    engine.poll();
    EXPECT_EQ(lastSent().rfind("go", 0), 0u);
    EXPECT_EQ(goes(), 1u);
    const std::vector<std::string> lines = sent();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "position startpos moves e2e4"), lines.end());
    engine.deliver(chess::Move(chess::E2, chess::E4));
    EXPECT_EQ(game.game().moves().size(), 1u) << "not a move of this position";
    engine.deliver(move(game, "c7c5"));
    EXPECT_EQ(game.game().moves().size(), 2u);
    EXPECT_FALSE(engine.isToMove());
    engine.deliver(move(game, "d7d5"));
    EXPECT_EQ(game.game().moves().size(), 2u) << "asked nothing";
}

// An undo while the engine thinks stops its search; its answer, should it still come, is for a
// position that is gone (the robot's own tags drop one that comes after the next question).
TEST_F(EnginePlayerTest, AnUndoStopsTheSearchAndItsAnswerIsDropped) {
    startRobot();
    settled = true;
    match::Match game(chess::Game(), MODE_VS_COMPUTER, chess::Color::Black);
    match::EnginePlayer engine(*robot, [this] { return settled; }, {});
    game.seat(chess::Color::Black, &engine);
    game.begin();
    ASSERT_TRUE(game.play(*chess::parseUci(game.game().position(), "e2e4")));
    ASSERT_TRUE(game.undo());
    EXPECT_FALSE(engine.isToMove());
    EXPECT_EQ(lastSent(), "stop");
    engine.deliver(move(game, "e7e5"));
    EXPECT_TRUE(game.game().moves().empty());
}

} // namespace
