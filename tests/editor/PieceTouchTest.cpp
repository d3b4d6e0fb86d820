/*
 * Sends touch events to a piece's buttons and checks where the piece ends up and which delegate
 * callbacks were counted. A table drives the dragging mode: each row gives a finger path, the
 * place the piece must reach and how many releases must be reported. A separate test covers the
 * mode in which the grid button selects on lifting the finger. Both use the one shared Director,
 * so whichever runs first sets up the headless stage and the other finds it ready.
 */
#include "editor/Piece.h"
#include "editor/PieceDelegate.h"
#include "stage/Director.h"
#include <gtest/gtest.h>

namespace {

class RecordingPieceDelegate : public PieceDelegate {
public:
    bool onPieceSelected(Piece*) override {
        ++selected;
        return true;
    }
    void onPieceCaught(Piece*) override {}
    void onPieceMoved(Piece*) override { ++moved; }
    void onPieceReleased(Piece*) override { ++released; }
    int selected = 0, moved = 0, released = 0;
};

struct DragCase {
    const char* name;
    // Must hold at least one point, because the test ends the touch at path.back().
    std::vector<stage::Vec2> path; // finger positions after the start at (100, 100)
    stage::Vec2 pieceAt;           // where the piece is before the finger lifts
    int released;
};

// The expected place is 500 plus the finger's travel, plus a lift in y. Straight up to (100, 200)
// gives 500 + 100 + 10 = 610, while sideways to (220, 100) gives 500 + 0 + 100 = 600. In the
// fourth row the finger returns to 50 above its start and the piece still stands at 500 + 50 + 100
// = 650, so a high lift is not lowered again.
const DragCase DRAG_CASES[] = {
    {"JitterIsATap", {{120, 120}}, {500, 500}, 0},
    {"StraightUpLiftsALittle", {{100, 200}}, {500, 610}, 1},
    {"SidewaysLiftsClear", {{220, 100}}, {620, 600}, 1},
    {"FarDragKeepsTheHighLift", {{100, 300}, {100, 150}}, {500, 650}, 1},
    {"NearDragAfterStartLiftsALittle", {{100, 160}, {100, 180}}, {500, 590}, 1},
};

class DragTable : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTable, PieceFollowsTheFingerAboveIt) {
    const DragCase& c = GetParam();
    stage::Director* director = stage::Director::getInstance();
    if (!director->hasBackend()) {
        ASSERT_TRUE(director->initHeadless(720, 1280));
    }
    auto piece = Piece::createWithInfo(ROOK, WHITE, 2);
    RecordingPieceDelegate delegate;
    piece->setDelegate(&delegate);
    piece->removeGridBtn();
    piece->setIsDrag(true);
    stage::Button* button = piece->getButton();
    button->setPosition(500, 500);
    button->handleTouch(stage::TouchEventType::BEGAN, {100, 100});
    for (stage::Vec2 at : c.path)
        button->handleTouch(stage::TouchEventType::MOVED, at);
    EXPECT_FLOAT_EQ(button->getPositionX(), c.pieceAt.x);
    EXPECT_FLOAT_EQ(button->getPositionY(), c.pieceAt.y);
    button->handleTouch(stage::TouchEventType::CANCELED, c.path.back());
    EXPECT_EQ(delegate.released, c.released);
    EXPECT_EQ(delegate.selected, 1);
    EXPECT_FALSE(piece->getMoveStarted());
}

INSTANTIATE_TEST_SUITE_P(Fingers, DragTable, ::testing::ValuesIn(DRAG_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PieceTouch, TapModeSelectsOnRelease) {
    stage::Director* director = stage::Director::getInstance();
    if (!director->hasBackend()) {
        ASSERT_TRUE(director->initHeadless(720, 1280));
    }
    auto piece = Piece::createWithInfo(KNIGHT, BLACK, 2);
    EXPECT_EQ(piece->getImage(), "knight_black_2.png");
    RecordingPieceDelegate delegate;
    piece->setDelegate(&delegate);
    stage::Button* hit = piece->getGridBtn();
    ASSERT_NE(hit, nullptr);
    hit->handleTouch(stage::TouchEventType::BEGAN, {0, 0});
    EXPECT_EQ(delegate.selected, 0);
    hit->handleTouch(stage::TouchEventType::CANCELED, {0, 0});
    EXPECT_EQ(delegate.selected, 1);
    // Both counters only go up, so a zero sum means neither callback came.
    EXPECT_EQ(delegate.moved + delegate.released, 0);
}

} // namespace
