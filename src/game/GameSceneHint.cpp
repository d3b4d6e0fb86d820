#include "game/GameScene.h"

#include "stage/DrawNode.h"
#include "user/UserModel.h"

namespace {
constexpr const char* HINT_MARKS = "HINT_MARKS";
const stage::Color4F HINT_COLOR{0.62352943f, 0.79607844f, 0.7411765f, 1.0f};
} // namespace

// Against the computer, on the player's turn: the piece of the engine's move at the first tap,
// the move at the second. The search runs on a worker thread; the button waits meanwhile.
void GameScene::onHintButton() {
    if (!match || isGameFinished || !againstEngine() || view->isSliding() || hint.thinking())
        return;
    if (engineSide && match->game().position().sideToMove() == *engineSide) return;
    if (std::optional<GameHint::Shown> shown = hint.next(match->game()))
        showHint(*shown);
    else
        refreshActionBar();
}

void GameScene::pollHint() {
    if (!hint.thinking() || !match) return;
    std::optional<GameHint::Shown> shown = hint.poll(match->game());
    if (hint.thinking()) return;
    refreshActionBar();
    // A position left during the search gets nothing.
    if (shown && !isGameFinished) showHint(*shown);
}

// The squares on the board; the count goes into the record and the game's PGN.
void GameScene::showHint(const GameHint::Shown& shown) {
    UserModel* user = UserModel::getInstance();
    if (shown.squares.empty()) {
        showToast(user->getText("No hint: the engine could not be started."));
        return;
    }
    if (shown.fresh) {
        user->setGameHints(user->getGameHints() + 1);
        user->commitSetting();
    }
    removeHintMarks();
    const stage::Vec2 half(board::BoardView::SQUARE / 2, board::BoardView::SQUARE / 2);
    for (chess::Square square : shown.squares) {
        auto mark = stage::DrawNode::create();
        const stage::Vec2 c = view->centre(square);
        mark->drawSolidRect(c - half, c + half, HINT_COLOR);
        mark->setName(HINT_MARKS);
        view->picture()->addChild(mark);
    }
    writeGamePgn();
}

void GameScene::removeHintMarks() {
    if (view) view->picture()->removeChildrenByName(HINT_MARKS);
}
