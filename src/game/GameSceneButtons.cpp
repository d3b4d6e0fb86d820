#include "editor/BoardPositionScene.h"
#include "engine/AIRobot.h"
#include "game/GameScene.h"
#include "game/PgnArchive.h"
#include "game/ResumeRecord.h"
#include "game/SelectGameScene.h"
#include "host/PluginHelper.h"
#include "match/ChessClock.h"
#include "shell/ConfirmPopUp.h"
#include "shell/GameFinishPopUp.h"
#include "shell/MenuScene.h"
#include "stage/Director.h"
#include "user/UserModel.h"

void GameScene::onUndoButton() {
    if (!match || match->game().moves().empty() || view->isSliding()) return;
    // A resignation, an agreed draw or a fallen flag is final.
    if (isGameFinished && !match->canTakeBack()) {
        showToast(UserModel::getInstance()->getText("The game is over; its result stands."));
        return;
    }
    if (isGameFinished) reopenFinishedGame();
    removeChildrenByName(GameFinishPopUp::NODE_NAME);
    // A move the engine found for the position being taken back must never be played.
    pendingAIMoves.clear();
    match->undo();
}

// Play goes on from before the mate; the finished game keeps its own file and result, and the
// game that goes on is written to a new one.
void GameScene::reopenFinishedGame() {
    isGameFinished = false;
    pgnResultToken.clear();
    PgnArchive(mode).startNewGame();
    writtenPgn.clear();
    startTimers();
    if (clockShouldRun()) pushClock();
    refreshActionBar();
    showEnding();
}

void GameScene::onHomeButton() {
    if (leaving) return;
    auto menu = MenuScene::createScene();
    if (!menu) return;
    leaving = true;
    stopEngine();
    chessClock->stopClock();
    saveGame();
    stage::Director::getInstance()->replaceScene(menu);
}

// The set-up screen or the editor: a game under way is not thrown away without asking.
void GameScene::onSelectButton() {
    if (leaving) return;
    if (!isGameFinished && match && !match->game().moves().empty()) {
        UserModel* user = UserModel::getInstance();
        if (againstEngine())
            askToConfirm(CONFIRM_LEAVE_GAME, user->getText("Leave this game?"),
                         user->getText("It stays unfinished in Saved Games."));
        else
            askToConfirm(CONFIRM_LEAVE_GAME, user->getText("Set up a position?"),
                         user->getText("A new position ends the game on the board."));
        return;
    }
    leaveForSetUp();
}

void GameScene::leaveForSetUp() {
    if (leaving) return;
    if (!againstEngine()) {
        if (auto editor = BoardPositionScene::createScene()) {
            leaving = true;
            stage::Director::getInstance()->pushScene(editor);
        }
        return;
    }
    leaving = true;
    stopEngine();
    chessClock->stopClock();
    // The setup screen starts another game: this one is not kept to resume.
    resume::store(MODE_VS_COMPUTER, "", "");
    robot->command_to_engine("ucinewgame");
    stage::Director::getInstance()->replaceScene(SelectGameScene::createScene());
}

void GameScene::onNewMatchButton() {
    if (isGameFinished) {
        replayGame();
        return;
    }
    auto confirm = ConfirmPopUp::create();
    addChild(confirm);
    confirm->setPopUpDelegate(this);
    confirm->setYesType(CONFIRM_NEW_GAME);
    UserModel* user = UserModel::getInstance();
    // A build without advertisements says nothing of them.
    const char* message = PluginHelper::getInstance()->showsAds()
                              ? "Start a new match. A full screen ad might appear."
                              : "Start a new match?";
    confirm->addInfo(user->getText("New Match"), user->getText(message), false);
    confirm->appear();
}
