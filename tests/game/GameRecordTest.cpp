#include "game/GameRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(GameRecord, FollowsMovesUndoAndANewStart) {
    GameRecord record;
    std::vector<std::string> moves = {"e2e4", "e7e5", "d1h5", "b8c6", "h5f7"};
    EXPECT_TRUE(record.follow("", moves));
    EXPECT_EQ(record.moveListText(), "1. e4 e5 2. Qh5 Nc6 3. Qxf7+");
    ASSERT_TRUE(record.checkedKing());
    EXPECT_EQ(*record.checkedKing(), chess::E8);
    moves.push_back("e8f7");
    EXPECT_TRUE(record.follow("", moves));
    EXPECT_EQ(record.moveListText(), "1. e4 e5 2. Qh5 Nc6 3. Qxf7+ Kxf7");
    EXPECT_FALSE(record.checkedKing());
    EXPECT_FALSE(record.follow("", moves)) << "nothing new";
    moves.resize(3);
    EXPECT_TRUE(record.follow("", moves));
    EXPECT_EQ(record.moveListText(), "1. e4 e5 2. Qh5");
    EXPECT_EQ(record.fen(), "rnbqkbnr/pppp1ppp/8/4p2Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 1 2");
}

TEST(GameRecord, NumbersFromOneWhateverTheStartSays) {
    GameRecord record;
    const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 100";
    EXPECT_TRUE(record.follow(fen, {"e8d7", "e2e4", "d7e6"}));
    EXPECT_EQ(record.moveListText(), "1... Kd7 2. e4 Ke6");
    EXPECT_EQ(record.moveListText(1), "2. e4 Ke6");
    EXPECT_EQ(record.moveListText(2), "2... Ke6");
}

TEST(GameRecord, StopsAtAMoveThatIsNotLegalAndRefusesABadStart) {
    GameRecord record;
    EXPECT_TRUE(record.follow("", {"e2e4", "e2e4", "e7e5"}));
    EXPECT_EQ(record.sanMoves(), std::vector<std::string>{"e4"});
    GameRecord broken;
    broken.follow("8/8/8/8/8/8/8/8 w - - 0 1", {"e2e4"});
    EXPECT_FALSE(broken.isValid());
    EXPECT_TRUE(broken.sanMoves().empty());
}

} // namespace
