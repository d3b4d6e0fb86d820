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

// The line as it is played, under the buttons, or beside the title where the room under it is
// short (a landscape window); the side to move just above the board.
void PuzzleScene::addPuzzlePanel() {
    const float W = visibleSize.width;
    if (moveList) moveList->label()->removeFromParent();
    if (sideToMove) sideToMove->removeFromParent();
    const float J = contentLayer->getScaleX();
    const float bottom = stage::Director::getInstance()->getSafeAreaRect().getMinY() + GAP;
    const float height = MOVE_LIST_LINES * MOVE_LIST_FONT_SIZE * 1.25f;
    const float buttonsBottom = hintButton->getBoundingBox().getMinY() - GAP * J;
    float top = buttonsBottom;
    float left = 0.04f * W;
    stage::Node* title = getChildByName(TITLE_NAME);
    if (title) top = std::min(top, title->getBoundingBox().getMinY() - GAP * J);
    // Beside a title that stands beside the buttons: under the buttons, right of the title's
    // room, which ends at the replay button whatever the title says later.
    if (title && !titleUnderButtons && (top - bottom) / height < MIN_LIST_SCALE * J) {
        top = buttonsBottom;
        left = replayButton->getBoundingBox().getMinX();
    }
    const float scale = std::min(J, (top - bottom) / height);
    moveList = std::make_unique<MoveListLabel>((0.96f * W - left) / scale, MOVE_LIST_FONT_SIZE,
                                               MOVE_LIST_LINES);
    stage::Label* list = moveList->label();
    list->setAnchorPoint({0, 1});
    list->setScale(scale);
    list->setPosition(left, top);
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
    // A refused move is said in the turn line itself, so the two never overlap.
    if (rejected) {
        sideToMove->setString(user->getText("Incorrect Move!"));
        sideToMove->setTextColor({255, 150, 120, 255});
        return;
    }
    sideToMove->setTextColor({255, 244, 220, 255});
    sideToMove->setString(white ? user->getText("White to move") : user->getText("Black to move"));
}

void PuzzleScene::onBackKey() {
    if (input && input->closePromotion()) return;
    if (shell::closeTopPopUp(*this)) return;
    onSelectButton();
}
