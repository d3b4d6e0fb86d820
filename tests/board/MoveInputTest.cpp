// Taps and drags on the board become legal moves of the side to move: a piece is chosen when
// the finger goes down, a tap on one of its targets or a drop there makes the move, a pawn's
// last step goes through the chooser, and anything else changes no position.
#include "board/MoveInput.h"
#include "chess/Fen.h"
#include "chess/Uci.h"
#include "shell/PopUpHeadlessStage.h"

#include <gtest/gtest.h>

namespace {

class MoveInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        auto scene = stage::Scene::create();
        view.picture()->setPosition(720, 1280);
        scene->addChild(view.picture());
        shelltest::showOnly(scene);
    }

    void start(const char* fen) {
        position = *chess::readFen(fen);
        view.show(position);
        input.enable(position, [this](chess::Move m) { made.push_back(chess::uciText(m)); });
    }

    stage::Vec2 at(const char* square) const {
        return view.centreInWorld(*chess::parseSquare(square));
    }
    void tap(const char* square) { shelltest::tapAt(at(square)); }
    // Down on one square, along to another, up there.
    void drag(const char* from, const char* to) {
        stage::Director* director = stage::Director::getInstance();
        const stage::Vec2 a = at(from), b = at(to);
        director->dispatchTouchBegan(0, a);
        for (int step = 1; step <= 4; ++step)
            director->dispatchTouchMoved(0, a + (b - a) * (step / 4.0f));
        director->dispatchTouchEnded(0, b);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage::Director::getInstance()->runFrame();
    }
    // Taps the chooser's piece of the letter (q, r, n or b).
    void choose(char letter) {
        stage::Node* chooser = shelltest::findNode(view.picture(), [](stage::Node* n) {
            return n->getName() == board::PromotionChooser::NODE_NAME;
        });
        ASSERT_NE(chooser, nullptr);
        const std::string kind = letter == 'q'   ? "queen"
                                 : letter == 'r' ? "rook"
                                 : letter == 'n' ? "knight"
                                                 : "bishop";
        stage::Node* choice = shelltest::findNode(chooser, [&](stage::Node* n) {
            return n->getImageName().find(kind) != std::string::npos;
        });
        ASSERT_NE(choice, nullptr);
        shelltest::tap(choice);
    }
    std::size_t choosers() const {
        std::size_t n = 0;
        for (const auto& child : view.picture()->getChildren())
            n += child->getName() == board::PromotionChooser::NODE_NAME;
        return n;
    }
    std::vector<std::string> targetNames() const {
        std::vector<std::string> out;
        for (chess::Square s : view.targets())
            out.push_back(chess::squareName(s));
        return out;
    }

    board::BoardView view;
    board::MoveInput input{view};
    chess::Position position;
    std::vector<std::string> made;
};

TEST_F(MoveInputTest, TapsChooseAPieceAndMakeAMoveToOneOfItsTargets) {
    start(chess::START_FEN.data());
    tap("e2");
    EXPECT_EQ(input.chosen(), chess::E2);
    EXPECT_EQ(targetNames(), (std::vector<std::string>{"e3", "e4"}));
    tap("e5");
    EXPECT_TRUE(made.empty()) << "not a target: the pawn stays chosen";
    EXPECT_EQ(input.chosen(), chess::E2);
    tap("g1");
    EXPECT_EQ(targetNames(), (std::vector<std::string>{"f3", "h3"})) << "another piece";
    tap("e7");
    EXPECT_EQ(input.chosen(), chess::G1) << "the other side's piece is not chosen";
    tap("f3");
    EXPECT_EQ(made, std::vector<std::string>{"g1f3"});
    EXPECT_EQ(input.chosen(), std::nullopt);
    EXPECT_TRUE(view.targets().empty());
}

TEST_F(MoveInputTest, ADragMakesTheMoveWhereThePieceIsLetGoOrGoesHome) {
    start(chess::START_FEN.data());
    drag("d2", "d6");
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(input.chosen(), chess::D2) << "still chosen";
    frames(20);
    EXPECT_EQ(view.pieceOn(chess::D2)->getPosition(), view.standing(chess::D2)) << "home again";
    drag("d2", "d4");
    EXPECT_EQ(made, std::vector<std::string>{"d2d4"});
}

TEST_F(MoveInputTest, ATurnedBoardTakesTheSquaresAsShown) {
    view.setBlackAtBottom(true);
    start("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    tap("c7");
    tap("c5");
    EXPECT_EQ(made, std::vector<std::string>{"c7c5"});
}

TEST_F(MoveInputTest, APawnsLastStepAsksWhichPieceItBecomes) {
    for (const char letter : {'q', 'r', 'n', 'b'}) {
        made.clear();
        start("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
        tap("b7");
        EXPECT_EQ(targetNames(), std::vector<std::string>{"b8"}) << "one target for four moves";
        tap("b8");
        ASSERT_TRUE(input.isChoosingPromotion());
        EXPECT_TRUE(made.empty());
        EXPECT_EQ(choosers(), 1u);
        choose(letter);
        EXPECT_EQ(made, std::vector<std::string>{std::string("b7b8") + letter});
        EXPECT_FALSE(input.isChoosingPromotion());
    }
    // Dropped on the last rank the pawn waits at home for the choice; closing makes no move.
    made.clear();
    start("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    drag("b7", "b8");
    ASSERT_TRUE(input.isChoosingPromotion());
    EXPECT_EQ(view.pieceOn(chess::B7)->getPosition(), view.standing(chess::B7));
    EXPECT_TRUE(input.closePromotion());
    EXPECT_FALSE(input.closePromotion());
    EXPECT_TRUE(made.empty());
}

// A pawn that takes as it promotes gets the chooser on the square it goes to, not its own file.
TEST_F(MoveInputTest, ThePromotionChooserStandsOnTheTargetSquare) {
    start("3nk3/2P5/8/8/8/8/8/4K3 w - - 0 1");
    tap("c7");
    tap("d8");
    ASSERT_TRUE(input.isChoosingPromotion());
    stage::Node* chooser = shelltest::findNode(view.picture(), [](stage::Node* n) {
        return n->getName() == board::PromotionChooser::NODE_NAME;
    });
    ASSERT_NE(chooser, nullptr);
    const stage::Rect box = chooser->getBoundingBox();
    const float d8 = view.centre(chess::D8).x;
    EXPECT_TRUE(box.getMinX() < d8 && d8 < box.getMaxX()) << box.getMinX() << " " << d8;
    choose('n');
    EXPECT_EQ(made, std::vector<std::string>{"c7d8n"});
}

TEST_F(MoveInputTest, NothingIsTakenWhenDisabledOrWhileAMoveSlides) {
    start(chess::START_FEN.data());
    input.disable();
    tap("e2");
    tap("e4");
    EXPECT_EQ(input.chosen(), std::nullopt);
    EXPECT_TRUE(made.empty());
    const chess::Move e4 = *chess::parseUci(position, "e2e4");
    view.play(chess::transitionOf(position, e4));
    position = position.after(e4);
    input.enable(position, [this](chess::Move m) { made.push_back(chess::uciText(m)); });
    tap("e7");
    EXPECT_EQ(input.chosen(), std::nullopt) << "while white's pawn slides";
    frames(30);
    tap("e7");
    tap("e5");
    EXPECT_EQ(made, std::vector<std::string>{"e7e5"});
}

} // namespace
