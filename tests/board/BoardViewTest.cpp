// The board view shows what it is given: the pieces of a position, each move's slides as it is
// made or taken back, the marks of a chosen piece and the pieces each side has taken.
#include "board/BoardView.h"
#include "board/TakenPieces.h"
#include "chess/Fen.h"
#include "chess/Uci.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Animation.h"
#include "stage/DrawNode.h"
#include "stage/Label.h"

#include <gtest/gtest.h>

namespace {

using chess::Square;

constexpr chess::Piece BLACK_PAWN = chess::makePiece(chess::Color::Black, chess::PieceType::Pawn);
constexpr chess::Piece BLACK_KNIGHT =
    chess::makePiece(chess::Color::Black, chess::PieceType::Knight);

class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        auto scene = stage::Scene::create();
        scene->addChild(view.picture());
        shelltest::showOnly(scene);
    }

    static chess::Position position(const char* fen) { return *chess::readFen(fen); }

    // The square each piece sprite stands on, as "Ke1" words in square order; a sprite that is
    // not where the view says its square is shows as "?".
    std::string shownPieces() const {
        std::string out;
        for (int s = 0; s < 64; ++s) {
            const auto square = static_cast<Square>(s);
            stage::Sprite* sprite = view.pieceOn(square);
            if (!sprite) continue;
            const stage::Vec2 at = sprite->getPosition();
            const bool placed = at == view.standing(square);
            out += (out.empty() ? "" : " ") + sprite->getImageName().substr(0, 3) +
                   chess::squareName(square) + (placed ? "" : "?");
        }
        return out;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage::Director::getInstance()->runFrame();
    }

    std::size_t childrenNamed(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& child : view.picture()->getChildren())
            n += child->getName() == name;
        return n;
    }

    board::BoardView view;
};

TEST_F(BoardViewTest, APositionIsShownFromTheSideAtTheBottom) {
    view.show(position("4k3/8/8/8/8/8/8/R3K3 w - - 0 1"));
    EXPECT_EQ(shownPieces(), "rooa1 kine1 kine8");
    EXPECT_EQ(view.centre(chess::A1), stage::Vec2(90, 90));
    view.setBlackAtBottom(true);
    EXPECT_EQ(view.centre(chess::A1), stage::Vec2(1350, 1350));
    EXPECT_EQ(shownPieces(), "rooa1 kine1 kine8");
    EXPECT_EQ(view.squareAt({100, 100}), chess::H8);
    EXPECT_EQ(view.squareAt({-1, 100}), std::nullopt);
}

TEST_F(BoardViewTest, EachMoveSlidesItsPiecesAndLandsOnce) {
    const struct {
        const char* name;
        const char* fen;
        const char* move;
        const char* after;
    } cases[] = {
        {"a capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "kine1 pawd5 kine8"},
        {"en passant takes the pawn beside", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6",
         "kine1 pawd6 kine8"},
        {"a castling moves the rook too", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1",
         "kinc1 rood1 kine8"},
        {"a promotion with capture", "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8q",
         "kine1 queb8 kine8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const chess::Position before = position(c.fen);
        view.show(before);
        const chess::Move move = *chess::parseUci(before, c.move);
        int landed = 0;
        view.play(chess::transitionOf(before, move), [&] { ++landed; });
        EXPECT_TRUE(view.isSliding());
        frames(2);
        EXPECT_EQ(landed, 0);
        frames(60);
        EXPECT_EQ(landed, 1);
        EXPECT_FALSE(view.isSliding());
        EXPECT_EQ(shownPieces(), c.after);
        // Taken back: the pieces go home, the taken one comes back, a queen is a pawn again.
        view.play(chess::reversed(chess::transitionOf(before, move)), [&] { ++landed; });
        frames(60);
        EXPECT_EQ(landed, 2);
        view.show(before);
        const std::string home = shownPieces();
        view.show(before.after(move));
        view.play(chess::reversed(chess::transitionOf(before, move)));
        frames(60);
        EXPECT_EQ(shownPieces(), home);
    }
}

TEST_F(BoardViewTest, AMoveMadeWhileAnotherSlidesWaitsForItsLanding) {
    chess::Game game;
    view.show(game.position());
    std::vector<std::string> landings;
    for (const char* uci : {"e2e4", "e7e5"}) {
        const chess::Move move = *chess::parseUci(game.position(), uci);
        view.play(chess::transitionOf(game.position(), move),
                  [&landings, uci] { landings.push_back(uci); });
        game.play(move);
    }
    // Two squares take an eighth of a second.
    frames(4);
    EXPECT_TRUE(landings.empty());
    EXPECT_EQ(view.pieceOn(chess::E7)->getPosition(), view.standing(chess::E7)) << "waits";
    frames(6);
    EXPECT_EQ(landings, std::vector<std::string>{"e2e4"});
    EXPECT_EQ(view.shownOn(chess::E5), BLACK_PAWN);
    EXPECT_NE(view.pieceOn(chess::E5)->getPosition(), view.standing(chess::E5)) << "on its way";
    frames(60);
    EXPECT_EQ(landings, (std::vector<std::string>{"e2e4", "e7e5"}));
    EXPECT_EQ(view.pieceOn(chess::E5)->getPosition(), view.standing(chess::E5));
}

TEST_F(BoardViewTest, TheCoordinatesFollowTheSideAtTheBottom) {
    for (bool blackAtBottom : {false, true, false}) {
        view.setBlackAtBottom(blackAtBottom);
        std::vector<std::string> files;
        for (const auto& child : view.picture()->getChildren())
            if (auto* label = dynamic_cast<stage::Label*>(child.get()))
                if (label->getPositionY() == 10) files.push_back(label->getString());
        ASSERT_EQ(files.size(), 8u);
        EXPECT_EQ(files.front(), blackAtBottom ? "h" : "a");
        EXPECT_EQ(files.back(), blackAtBottom ? "a" : "h");
    }
}

TEST_F(BoardViewTest, TargetsAreDotsOnEmptySquaresAndRingsOnPieces) {
    view.show(position("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1"));
    view.markTargets({chess::E5, chess::D5});
    ASSERT_EQ(childrenNamed("TARGET_RING"), 1u);
    stage::Node* ring = view.picture()->getChildByName("TARGET_RING");
    EXPECT_EQ(ring->getImageName(), "current_mark.png");
    EXPECT_EQ(ring->getPosition(), view.centre(chess::D5) - stage::Vec2(0, 10));
    std::size_t dots = 0;
    for (const auto& child : view.picture()->getChildren())
        if (auto* marks = dynamic_cast<stage::DrawNode*>(child.get()))
            for (const auto& shape : marks->getShapes())
                dots += shape.kind == stage::DrawNode::Shape::DOT;
    EXPECT_EQ(dots, 2u) << "a dot in its ring, on e5 only";
    view.markTargets({});
    EXPECT_EQ(childrenNamed("TARGET_RING"), 0u);
}

TEST_F(BoardViewTest, ACheckGlowsOverTheKingOnceAndGoes) {
    view.show(position("4k3/8/8/8/8/8/8/4K2R w - - 0 1"));
    const chess::Position checked = position("4k2R/8/8/8/8/8/8/4K3 b - - 1 1");
    view.show(checked);
    stage::Sprite* king = view.pieceOn(chess::E8);
    ASSERT_NE(king, nullptr);
    view.flashCheck(checked);
    EXPECT_EQ(king->getChildrenCount(), 1u);
    auto* built = stage::AnimationCache::getInstance()->getAnimation("king_fx_5_");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getFrameFiles().size(), 12u);
    frames(120);
    EXPECT_EQ(king->getChildrenCount(), 0u) << "removed once played";
    view.flashCheck(checked);
    EXPECT_EQ(stage::AnimationCache::getInstance()->getAnimation("king_fx_5_"), built);
    view.flashCheck(position("4k3/8/8/8/8/8/8/4K2R b - - 0 1"));
    EXPECT_EQ(king->getChildrenCount(), 1u) << "no check, no glow";
}

TEST_F(BoardViewTest, TheTakenPiecesShowTheLatestKindLastAndTheLeadOfTheSideAhead) {
    chess::Game game(position("4k3/p7/1n6/8/8/8/8/R3K3 w - - 0 1"));
    for (const char* uci : {"a1a7", "b6c8", "a7a8", "e8d7", "a8c8"})
        ASSERT_TRUE(game.playUci(uci)) << uci;
    const board::TakenPieces taken = board::takenPieces(game);
    EXPECT_EQ(taken.byWhite, (std::vector{BLACK_PAWN, BLACK_KNIGHT}));
    EXPECT_TRUE(taken.byBlack.empty());
    EXPECT_EQ(taken.whiteLead, 5);
    view.showTaken(taken.byWhite, taken.byBlack, taken.whiteLead);
    std::vector<std::string> shown;
    for (const auto& child : view.picture()->getChildren())
        if (child->getName() == "LOST_PIECE")
            shown.push_back(child->getImageName().empty() ? child->getDisplayText()
                                                          : child->getImageName());
    EXPECT_EQ(shown, (std::vector<std::string>{"pawn_black_2.png", "knight_black_2.png", "+5"}));
    // Black pieces would vanish on the dark background without their plate.
    EXPECT_NE(view.picture()->getChildByName("TAKEN_PLATE"), nullptr);
    view.hideTaken();
    EXPECT_EQ(view.picture()->getChildByName("TAKEN_PLATE"), nullptr);
}

TEST_F(BoardViewTest, APromotedPawnCountsAsItsNewPieceInTheLead) {
    chess::Game game(position("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"));
    ASSERT_TRUE(game.playUci("a7a8q"));
    const board::TakenPieces taken = board::takenPieces(game);
    EXPECT_TRUE(taken.byWhite.empty());
    EXPECT_EQ(taken.whiteLead, 9);
}

} // namespace
