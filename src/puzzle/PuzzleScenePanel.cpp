#include "look/Look.h"
#include "puzzle/PuzzleScene.h"
#include "shell/BackKey.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
constexpr float MOVE_LIST_FONT_SIZE = 54;
constexpr int MOVE_LIST_LINES = 2;
constexpr float SIDE_FONT_SIZE = 60;
constexpr float GAP = 24;
// Smaller than this, the move list is left out.
constexpr float MIN_LIST_SCALE = 0.6f;
} // namespace

// The line as it is played, under the buttons; the side to move just above the board.
void PuzzleScene::addPuzzlePanel() {
    const float W = visibleSize.width;
    if (moveList) moveList->label()->removeFromParent();
    if (sideToMove) sideToMove->removeFromParent();
    moveList = std::make_unique<MoveListLabel>(0.92f * W, MOVE_LIST_FONT_SIZE, MOVE_LIST_LINES);
    stage::Label* list = moveList->label();
    list->setAnchorPoint({0, 1});
    const float J = contentLayer->getScaleX();
    // Under the buttons and the title, in what room is left there; none on a short screen.
    float top = hintButton->getBoundingBox().getMinY();
    if (stage::Node* title = getChildByName(TITLE_NAME))
        top = std::min(top, title->getBoundingBox().getMinY());
    top -= GAP * J;
    const float room = top - stage::Director::getInstance()->getSafeAreaRect().getMinY() - GAP;
    const float height = MOVE_LIST_LINES * MOVE_LIST_FONT_SIZE * 1.25f;
    const float scale = std::min(J, room / height);
    list->setScale(scale);
    list->setPosition(0.04f * W, top);
    addChild(list);
    moveListShown = scale >= MIN_LIST_SCALE * J;

    sideToMove = stage::Label::createWithTTF("", look::FONT, SIDE_FONT_SIZE);
    sideToMove->setName("SIDE_TO_MOVE");
    sideToMove->setTextColor({255, 244, 220, 255});
    sideToMove->setAnchorPoint({0.5f, 0});
    sideToMove->setScale(J);
    const stage::Rect boardBox = view->picture()->getBoundingBox();
    sideToMove->setPosition(W / 2, boardBox.getMaxY() + GAP * J);
    addChild(sideToMove);
    showMoveList();
    showSideToMove();
}

void PuzzleScene::showMoveList() {
    if (!moveList) return;
    moveList->show(record);
    if (!moveListShown) moveList->label()->setVisible(false);
}

void PuzzleScene::followBoard() {
    if (!followRecord()) return;
    showMoveList();
    showSideToMove();
}

void PuzzleScene::showSideToMove() {
    if (!sideToMove) return;
    // Nothing to say once the puzzle is over, or about a puzzle that is not there.
    const bool shown = !isGameFinished && !puzzleMissing && match;
    sideToMove->setVisible(shown);
    if (!shown) return;
    const bool white = match->game().position().sideToMove() == chess::Color::White;
    UserModel* user = UserModel::getInstance();
    sideToMove->setString(white ? user->getText("White to move") : user->getText("Black to move"));
}

void PuzzleScene::onBackKey() {
    if (input && input->closePromotion()) return;
    if (shell::closeTopPopUp(*this)) return;
    onSelectButton();
}
