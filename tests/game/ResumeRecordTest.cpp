// The game kept to be resumed: its text in the user record, read back move by move against the
// rules, refused when it is not a game this side can go on with.
#include "game/ResumeRecord.h"

#include "chess/Fen.h"
#include "chess/Uci.h"
#include "shell/PopUpHeadlessStage.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

namespace {

chess::Game played(const char* fen, std::initializer_list<const char*> moves) {
    chess::Game game(*chess::readFen(fen));
    for (const char* m : moves)
        EXPECT_TRUE(game.playUci(m)) << m;
    return game;
}

std::vector<std::string> uci(const chess::Game& game) {
    std::vector<std::string> out;
    for (chess::Move m : game.moves())
        out.push_back(chess::uciText(m));
    return out;
}

TEST(ResumeRecord, TheTextIsTheSideDigitAndTheMoves) {
    const char* setUp = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    const struct {
        chess::Game game;
        bool computerFirst, setUp;
        const char* text;
    } rows[] = {
        {played(chess::START_FEN.data(), {"e2e4", "e7e5"}), false, false, "0e2e4,e7e5,"},
        {played(chess::START_FEN.data(), {"e2e4"}), true, false, "1e2e4,"},
        {played(chess::START_FEN.data(), {}), false, false, ""},
        {played(setUp, {}), false, true, "0"},
        {played(setUp, {"e2e4"}), false, true, "0e2e4,"},
        {played("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8n"}), false, true, "0b7b8n,"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(resume::textOf(row.game, row.computerFirst, row.setUp), row.text);
}

TEST(ResumeRecord, OnlyALiveGameIsOneToResume) {
    const struct {
        const char* text;
        const char* start;
        bool live;
    } rows[] = {
        {"0e2e4,e7e5,", "", true},
        {"1e2e4,", "", true},
        {"", "", false},
        {"0", "", false},
        {"0", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", true}, // a set-up position before its move
        {"xe2e4,", "", false},
        {"0e2e4,e2e4,", "", false},
        {"0e2e5,", "", false},
        {"0f2f3,e7e5,g2g4,d8h4,", "", false}, // mate
        {"0f2f3,e7e5,g2g4,", "", true},       // one move before it
        {"0E2E4,", "", false},
        {"0a7a8Q,", "4k3/P7/8/8/8/8/8/K7 w - - 0 1", true}, // a letter in either case
        {"0e2e4,", "no position", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(resume::isLive(row.text, row.start), row.live) << row.text << " " << row.start;
    // The quickest stalemate, stored as its last move was made, is over too.
    const std::string stalemate = "0e2e3,a7a5,d1h5,a8a6,h5a5,h7h5,h2h4,a6h6,a5c7,f7f6,c7d7,e8f7,"
                                  "d7b7,d8d3,b7b8,d3h7,b8c8,f7g6,c8e6,";
    EXPECT_FALSE(resume::isLive(stalemate));
    EXPECT_TRUE(resume::isLive(stalemate.substr(0, stalemate.size() - 5))) << "before its end";
}

TEST(ResumeRecord, AResumedGameHasItsMovesFromItsStart) {
    const std::optional<chess::Game> game =
        resume::gameOf("0e8d7,e2e4,", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(uci(*game), (std::vector<std::string>{"e8d7", "e2e4"}));
    EXPECT_EQ(chess::writeFen(game->start()), "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    EXPECT_FALSE(resume::fromSetUp("8/8/8/8/8/8/8/8 w - - 0 1")) << "no kings";
    EXPECT_TRUE(resume::fromSetUp("4k3/8/8/8/8/8/8/R3K3 w Q - 0 100"));
}

// The record as the game screen reads it: a game of the other side, or one the rules refuse, is
// erased, never resumed.
TEST(ResumeRecord, ARefusedRecordIsErased) {
    shelltest::startHeadlessStage();
    UserModel* user = UserModel::getInstance();
    const struct {
        GAME_MODE mode;
        bool computerFirst;
        const char* text;
        bool resumes;
    } rows[] = {
        {MODE_VS_COMPUTER, false, "0e2e4,", true},
        {MODE_VS_COMPUTER, false, "1e2e4,", false}, // saved for the other side
        {MODE_VS_COMPUTER, true, "0e2e4,", false},
        {MODE_VS_COMPUTER, false, "0e2e4,e2e4,", false},
        {MODE_TWO_PLAYERS, false, "1e2e4,", true}, // between two players the digit is no side
        {MODE_TWO_PLAYERS, false, "0e2e5,", false},
    };
    for (const auto& row : rows) {
        resume::store(row.mode, row.text, "");
        EXPECT_EQ(resume::read(row.mode, row.computerFirst).has_value(), row.resumes) << row.text;
        const std::string kept =
            row.mode == MODE_VS_COMPUTER ? user->getGameStr() : user->getTwoPlayerStr();
        EXPECT_EQ(kept, row.resumes ? row.text : "") << row.text;
    }
    resume::store(MODE_VS_COMPUTER, "", "");
    resume::store(MODE_TWO_PLAYERS, "", "");
}

} // namespace
