#include "game/GameRecord.h"

#include "chess/Fen.h"

#include <gtest/gtest.h>

namespace {

chess::Game played(const char* fen, std::initializer_list<const char*> moves) {
    chess::Game game(*chess::readFen(fen));
    for (const char* m : moves)
        EXPECT_TRUE(game.playUci(m)) << m;
    return game;
}

TEST(GameRecord, FollowsMovesUndoAndANewStart) {
    GameRecord record;
    chess::Game game = played(chess::START_FEN.data(), {"e2e4", "e7e5", "d1h5", "b8c6", "h5f7"});
    EXPECT_TRUE(record.follow(game));
    EXPECT_EQ(record.moveListText(), "1. e4 e5 2. Qh5 Nc6 3. Qxf7+");
    ASSERT_TRUE(record.checkedKing());
    EXPECT_EQ(*record.checkedKing(), chess::E8);
    ASSERT_TRUE(game.playUci("e8f7"));
    EXPECT_TRUE(record.follow(game));
    EXPECT_EQ(record.moveListText(), "1. e4 e5 2. Qh5 Nc6 3. Qxf7+ Kxf7");
    EXPECT_FALSE(record.checkedKing());
    EXPECT_FALSE(record.follow(game)) << "nothing new";
    for (int i = 0; i < 3; ++i)
        game.takeBack();
    EXPECT_TRUE(record.follow(game));
    EXPECT_EQ(record.moveListText(), "1. e4 e5 2. Qh5");
    // Taken back and another move made in its place.
    game.takeBack();
    ASSERT_TRUE(game.playUci("g1f3"));
    EXPECT_TRUE(record.follow(game));
    EXPECT_EQ(record.moveListText(), "1. e4 e5 2. Nf3");
    EXPECT_TRUE(record.follow(played("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", {})));
    EXPECT_TRUE(record.sanMoves().empty()) << "another start";
}

TEST(GameRecord, NumbersFromTheStartsOwnMoveNumberAsThePgnDoes) {
    GameRecord record;
    EXPECT_TRUE(
        record.follow(played("4k3/8/8/8/8/8/4P3/4K3 b - - 7 30", {"e8d7", "e2e4", "d7e6"})));
    EXPECT_EQ(record.moveListText(), "30... Kd7 31. e4 Ke6");
    EXPECT_EQ(record.moveListText(1), "31. e4 Ke6");
    EXPECT_EQ(record.moveListText(2), "31... Ke6");
    EXPECT_TRUE(record.follow(played("4k3/8/8/8/8/8/4P3/4K3 w - - 0 12", {"e2e4", "e8d7"})));
    EXPECT_EQ(record.moveListText(), "12. e4 Kd7");
    // A puzzle's list counts from its own start.
    record.numberFromOne(true);
    EXPECT_EQ(record.moveListText(), "1. e4 Kd7");
}

} // namespace
