// Resizing the window mid-screen: the screen is laid out again for the new size at once, and
// what it holds (the game's pieces, the editor's placement, the puzzle, an open question) is
// still there.
#include "AppDriver.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <tuple>

using namespace layouttest;

namespace {

// A piece on the board: its picture and its square counted from the board's bottom left.
using PlacedPiece = std::tuple<std::string, int, int>;

std::vector<PlacedPiece> piecesOnBoard(const DumpTree& tree) {
    const int board = findNode(
        tree, [](const DumpNode& n) { return n.shown && n.image.rfind("board_", 0) == 0; });
    std::vector<PlacedPiece> pieces;
    if (board < 0) return pieces;
    const stage::Rect b = tree[board].rect;
    for (int i = 0; i < int(tree.size()); ++i) {
        const DumpNode& n = tree[i];
        const bool piece = n.image.find("_white_") != std::string::npos ||
                           n.image.find("_black_") != std::string::npos;
        if (!n.shown || !piece || !b.containsPoint({n.rect.getMidX(), n.rect.getMidY()})) continue;
        pieces.emplace_back(n.image, int(8 * (n.rect.getMidX() - b.getMinX()) / b.size.width),
                            int(8 * (n.rect.getMidY() - b.getMinY()) / b.size.height));
    }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

class ResizeTest : public ::testing::Test {
protected:
    AppDriver app{WindowShape{360, 640, false}, testsupport::scratchFolder("resize"), ""};

    // Resizes to each size in turn; the screen keeps its pieces and passes the layout rules.
    void resizeKeepingPieces(const std::string& what, const std::string& within = "") {
        const auto before = piecesOnBoard(app.dump());
        for (const char* size : {"1280x720", "720x1560", "1536x2048", "360x640"}) {
            SCOPED_TRACE(what + " at " + size);
            ASSERT_TRUE(app.ok({std::string("resize ") + size}));
            const DumpTree tree = app.dump();
            EXPECT_EQ(piecesOnBoard(tree), before);
            int root = 0;
            if (!within.empty())
                root = findNode(tree, [&](const DumpNode& n) { return n.className == within; });
            for (const std::string& problem : layoutProblems(tree, root))
                ADD_FAILURE() << problem;
        }
    }
};

TEST_F(ResizeTest, GamePuzzleEditorAndAnOpenQuestionKeepWhatTheyHold) {
    ASSERT_TRUE(app.ok({"idle 30", "expect-scene MenuScene"}));
    app.tapImage("friend.png");
    ASSERT_TRUE(app.ok(
        {"tap-square e2", "tap-square e4", "idle", "tap-square g8", "tap-square f6", "idle"}));
    const auto opening = piecesOnBoard(app.dump());
    ASSERT_EQ(opening.size(), 32u);
    resizeKeepingPieces("game");
    // The game goes on from where it was.
    ASSERT_TRUE(app.ok({"tap-square d2", "tap-square d4", "idle"}));
    EXPECT_NE(piecesOnBoard(app.dump()), opening);

    app.tapImage("replay_btn.png");
    resizeKeepingPieces("new-match question", "ConfirmPopUp");
    ASSERT_TRUE(app.ok({"expect-text New Match"}));
    app.tapNamed("NO");

    // The editor, with a king placed by a drag from the palette, once the game is given up.
    app.tapImage("select_btn.png");
    ASSERT_TRUE(app.ok({"expect-text Set up a position?", "tap-text Yes", "idle"}));
    ASSERT_EQ(app.screen(), "BoardPositionScene");
    const DumpTree editor = app.dump();
    const int king = findNode(editor, [](const DumpNode& n) {
        return n.shown && n.className == "Button" && n.image == "king_white_2.png";
    });
    const int board = findNode(editor, [](const DumpNode& n) { return n.image == "board_2.png"; });
    ASSERT_GE(king, 0);
    ASSERT_GE(board, 0);
    const stage::Rect k = editor[king].rect, b = editor[board].rect;
    std::ostringstream drag;
    drag << "down " << k.getMidX() << " " << k.getMidY() << "\nmove " << b.getMidX() << " "
         << b.getMidY() << "\nup " << b.getMidX() << " " << b.getMidY();
    std::vector<std::string> lines;
    std::istringstream split(drag.str());
    for (std::string line; std::getline(split, line);)
        lines.push_back(line);
    lines.push_back("idle");
    ASSERT_TRUE(app.ok(lines));
    ASSERT_EQ(piecesOnBoard(app.dump()).size(), 1u);
    resizeKeepingPieces("editor");
    app.tapImage("exit_btn.png");
    app.tapImage("home_btn.png");

    // A puzzle after the computer's first move.
    app.tapImage("demo_puzzle_board.jpg");
    ASSERT_TRUE(app.ok({"tap-text 1", "idle 30", "expect-scene PuzzleScene"}));
    resizeKeepingPieces("puzzle");
    ASSERT_TRUE(app.ok({"expect-text \"Puzzle 1\\nMate In 1\""}));
}

} // namespace
