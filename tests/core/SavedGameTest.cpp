#include "BoardTestSupport.h"
#include <gtest/gtest.h>

namespace {

TEST(SavedGame, SavesTheMoveListWithTheSideDigit) {
    struct Row {
        GAME_MODE mode;
        bool aiFirst;
        std::vector<std::string> moves;
        const char* customFen;
        std::string gameStr, twoPlayerStr;
    } rows[] = {
        {MODE_VS_COMPUTER, false, {"e2e4", "e7e5"}, "", "0e2e4,e7e5,", ""},
        {MODE_VS_COMPUTER, true, {"e2e4"}, "", "1e2e4,", ""},
        {MODE_VS_COMPUTER, false, {}, "", "", ""},
        {MODE_VS_COMPUTER, false, {"e2e4"}, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "0e2e4,", ""},
        {MODE_TWO_PLAYERS, false, {"d2d4", "d7d5"}, "", "", "0d2d4,d7d5,"},
    };
    for (const Row& row : rows) {
        TestBoard tb(row.mode, row.aiFirst);
        tb.env->gameStr = tb.env->twoPlayerStr = "untouched";
        tb.board->setStartFen(row.customFen);
        tb.board->setMoveList(row.moves);
        tb.board->saveGame();
        EXPECT_EQ(row.mode == MODE_VS_COMPUTER ? tb.env->gameStr : tb.env->twoPlayerStr,
                  row.mode == MODE_VS_COMPUTER ? row.gameStr : row.twoPlayerStr);
        EXPECT_EQ(tb.env->commits, 1);
    }
}

TEST(SavedGame, ResumesAtThePositionWithTheRightSideToMove) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.env->gameStr = "0e2e4,e7e5,";
    tb.start();
    ASSERT_TRUE(tb.board->loadSaveGame());
    EXPECT_EQ(tb.placement(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(tb.board->getMoveList(), (std::vector<std::string>{"e2e4", "e7e5"}));
    EXPECT_EQ(tb.scene.moved, (std::vector<bool>{false}));
    EXPECT_EQ(tb.board->getLegalMoves().begin()->first->getColor(), WHITE);
    EXPECT_EQ(tb.env->goCount, 0);
}

TEST(SavedGame, GameSavedAtTheEnginesTurnResumesWithTheEngineThinking) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.env->gameStr = "0e2e4,";
    tb.start();
    ASSERT_TRUE(tb.board->loadSaveGame());
    EXPECT_EQ(tb.env->goCount, 1);
    EXPECT_TRUE(tb.board->getLegalMoves().empty());
}

TEST(SavedGame, RefusedRecordsAreForgotten) {
    struct Row {
        GAME_MODE mode;
        bool aiFirst;
        const char* text;
        bool loads;
    } rows[] = {
        {MODE_VS_COMPUTER, false, "1e2e4,", false}, // saved for the other side
        {MODE_VS_COMPUTER, true, "0e2e4,", false},
        {MODE_VS_COMPUTER, false, "xe2e4,", false},      // not written by the game
        {MODE_VS_COMPUTER, false, "0e2e4,e2e4,", false}, // damaged
        {MODE_TWO_PLAYERS, false, "1e2e4,", true},       // the digit is ignored
        {MODE_TWO_PLAYERS, false, "0e2e5,", false},
        {MODE_VS_COMPUTER, false, "", false},
        // Over already: resuming would give a game with no move, no result and stopped clocks.
        {MODE_VS_COMPUTER, false, "0f2f3,e7e5,g2g4,d8h4,", false},
        {MODE_TWO_PLAYERS, false,
         "0e2e3,a7a5,d1h5,a8a6,h5a5,h7h5,h2h4,a6h6,a5c7,f7f6,c7d7,e8f7,d7b7,d8d3,b7b8,d3h7,b8c8,"
         "f7g6,c8e6,",
         false},
    };
    for (const Row& row : rows) {
        TestBoard tb(row.mode, row.aiFirst);
        tb.env->userMode = row.mode;
        (row.mode == MODE_VS_COMPUTER ? tb.env->gameStr : tb.env->twoPlayerStr) = row.text;
        tb.start();
        EXPECT_EQ(tb.board->loadSaveGame(), row.loads) << row.text;
        if (!row.loads && row.text[0]) {
            EXPECT_EQ(row.mode == MODE_VS_COMPUTER ? tb.env->gameStr : tb.env->twoPlayerStr, "")
                << row.text;
            EXPECT_EQ(tb.board->getLegalMoves().totalMoves(), 20u) << row.text;
        }
    }
}

TEST(SavedGame, FinishedGameIsForgottenAndTheEngineReset) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.start();
    tb.tap("e2e4");
    tb.env->gameStr = "0e2e4,";
    tb.env->forget();
    tb.board->saveFinishedGame();
    EXPECT_EQ(tb.env->gameStr, "");
    EXPECT_TRUE(tb.board->getMoveList().empty());
    EXPECT_EQ(tb.env->direct, (std::vector<std::string>{"ucinewgame"}));
}

TEST(SavedGame, NewMatchResetsTheEngineAndTheClock) {
    struct Row {
        GAME_MODE mode;
        bool aiFirst;
        int go;
        std::vector<bool> resets;
    } rows[] = {{MODE_VS_COMPUTER, true, 1, {true}},
                {MODE_VS_COMPUTER, false, 0, {true}},
                {MODE_TWO_PLAYERS, false, 0, {false}}};
    for (const Row& row : rows) {
        TestBoard tb(row.mode, row.aiFirst);
        tb.start();
        tb.board->setStartFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
        tb.env->forget();
        tb.board->replayGame();
        EXPECT_EQ(tb.env->direct, (std::vector<std::string>{"ucinewgame"}));
        EXPECT_EQ(tb.env->goCount, row.go);
        EXPECT_EQ(tb.env->clockResets, row.resets);
        EXPECT_EQ(tb.board->getStartFen(), "");
        EXPECT_EQ(tb.board->getLastState(), "");
    }
}

} // namespace

TEST(SavedGame, OnlyALiveGameIsOneToResume) {
    const struct {
        const char* text;
        bool live;
    } rows[] = {
        {"0e2e4,e7e5,", true},
        {"1e2e4,", true},
        {"", false},
        {"0", false},
        {"xe2e4,", false},
        {"0e2e4,e2e4,", false},
        {"0f2f3,e7e5,g2g4,d8h4,", false}, // mate
        {"0f2f3,e7e5,g2g4,", true},       // one move before it
    };
    for (const auto& row : rows)
        EXPECT_EQ(Board::isLiveSavedGame(row.text), row.live) << row.text;
}
