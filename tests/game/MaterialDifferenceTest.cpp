// The pieces each player has taken and, beside them, how far ahead in material that player is:
// the row of the player at the bottom under the board, the other's above it, and "+N" only for
// the side that is ahead.
#include "GameSceneTestSupport.h"

#include "stage/Label.h"

namespace {

using gametest::GameSceneFixture;

// The "+N" texts beside the taken pieces under `node`, each with where it stands: under or
// above the board.
void collectDifferences(stage::Node* node, const stage::Rect& board,
                        std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    auto* label = dynamic_cast<stage::Label*>(node);
    if (label && label->getName() == "LOST_PIECE") {
        const float y = label->convertToWorldSpace({0, 0}).y;
        out.push_back(label->getString() + (y < board.getMinY() ? " under" : " above"));
    }
    for (const auto& child : node->getChildren())
        collectDifferences(child.get(), board, out);
}

std::vector<std::string> shownDifferences(stage::Node* root, const stage::Rect& board) {
    std::vector<std::string> out;
    collectDifferences(root, board, out);
    return out;
}

class MaterialDifferenceTest : public GameSceneFixture {};

TEST_F(MaterialDifferenceTest, TheSideAheadShowsItsLeadBesideThePiecesItTook) {
    const struct {
        const char* name;
        GAME_MODE mode;
        bool userBlack;
        const char* fen;
        std::vector<const char*> moves;
        std::vector<std::string> shown;
    } cases[] = {
        {"white takes a pawn",
         MODE_TWO_PLAYERS,
         false,
         "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1",
         {"e4d5"},
         {"+1 under"}},
        {"black takes it back: even",
         MODE_TWO_PLAYERS,
         false,
         "3qk3/8/8/3p4/4P3/8/8/3QK3 w - - 0 1",
         {"e4d5", "d8d5"},
         {}},
        {"black is still ahead after white's capture",
         MODE_TWO_PLAYERS,
         false,
         "4k3/ppp5/8/8/8/1p6/P7/4K3 w - - 0 1",
         {"a2b3"},
         {"+2 above"}},
        {"the user with black takes a knight",
         MODE_VS_COMPUTER,
         true,
         "4k3/pp6/8/3n4/8/4N3/PP6/4K3 b - - 0 1",
         {"d5e3"},
         {"+3 under"}},
        {"the computer with white stays ahead",
         MODE_VS_COMPUTER,
         true,
         "4k3/8/8/8/8/1p6/PPPP4/4K3 b - - 0 1",
         {"b3a2"},
         {"+2 above"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepareMode(c.mode);
        user->setIsAutoTurn(false);
        user->setIsAIFirst(c.userBlack);
        user->setCustomFen(c.fen);
        ASSERT_NE(open(), nullptr);
        for (const char* move : c.moves)
            play(move);
        EXPECT_EQ(shownDifferences(game, view()->picture()->getBoundingBox()), c.shown);
    }
}

} // namespace
