#include "engine/AIRobot.h"
#include "game/GamePgn.h"
#include "game/GameScene.h"
#include "game/PgnArchive.h"
#include "game/ResumeRecord.h"
#include "host/PluginHelper.h"
#include "look/cuti.h"
#include "match/ChessClock.h"
#include "match/DrawOffer.h"
#include "match/GameOptions.h"
#include "shell/GameFinishPopUp.h"
#include "user/UserModel.h"

void GameScene::onGameEnded(const chess::Outcome& outcome) {
    chessClock->stopClock();
    followBoard();
    winner = winnerOf(outcome, engineSide);
    endReason = outcome.reason;
    pgnResultToken = chess::pgnResult(outcome);
    unscheduleAllCallbacks();
    updating = false;
    isGameFinished = true;
    // A finished game is never resumed.
    savedText.clear();
    if (!againstEngine()) UserModel::getInstance()->setTwoPlayerTimes(0, 0);
    resume::store(mode, "", "");
    writeGamePgn();
    refreshActionBar();
    showEnding();
    showTurnCues();
    // The dialog once the last move stands on its square.
    view->afterSlides([this] { showResult(); });
    PluginHelper::getInstance()->logFireBaseEvent(resultEvent(winner));
}

void GameScene::showResult() {
    if (!isGameFinished) return;
    cuti::playSoundFx(resultSound(winner));
    auto popUp = GameFinishPopUp::create();
    addChild(popUp, GameFinishPopUp::Z_ORDER, GameFinishPopUp::NODE_NAME);
    popUp->setPopUpDelegate(this);
    popUp->addInfo(resultText(winner, endReason), false, false, false);
    popUp->addSecondButton(UserModel::getInstance()->getText("Review"), BTN_REVIEW);
    popUp->addThirdButton(UserModel::getInstance()->getText("Analysis board"), BTN_ANALYSIS);
    PluginHelper::getInstance()->showAdmobInterstitial();
}

std::string GameScene::gamePgnText() const {
    if (!match) return {};
    GamePgnInfo info;
    info.mode = mode;
    info.engineIsWhite = engineSide == chess::Color::White;
    info.engineLevel = GameOptions::getInstance()->getStrength();
    info.timeControl = againstEngine() ? GameOptions::getInstance()->getGameLevel()
                                       : GameOptions::getInstance()->getTwoPlayerClock();
    info.date = PgnArchive(info.mode).gameDate();
    info.hints = againstEngine() ? UserModel::getInstance()->getGameHints() : 0;
    const std::string result = isGameFinished && !pgnResultToken.empty() ? pgnResultToken : "*";
    const std::string endText = isGameFinished ? resultKey(winner, endReason) : "";
    return chess::writePgn(gamePgn(match->game(), info, result, endText,
                                   isGameFinished && endReason == chess::EndReason::Time));
}

// Every finished game, and the running one whenever it is saved, as its own file.
void GameScene::writeGamePgn() {
    if (!match) return;
    // A game with no move yet is no game to keep.
    if (match->game().moves().empty() && !isGameFinished) return;
    std::string text = gamePgnText();
    if (text == writtenPgn) return;
    if (PgnArchive(mode).write(text)) writtenPgn = std::move(text);
}

void GameScene::resign() {
    if (isGameFinished || !match || view->isSliding()) return;
    const chess::Color loser = engineSide ? ~*engineSide : match->game().position().sideToMove();
    stopEngine();
    pendingAIMoves.clear();
    match->resign(loser);
}

void GameScene::agreeDraw() {
    if (isGameFinished || !match || view->isSliding()) return;
    if (againstEngine() && !match::computerAcceptsDraw(engineScore, match->game().moves().size())) {
        showToast(UserModel::getInstance()->getText("The computer declines the draw."));
        return;
    }
    stopEngine();
    pendingAIMoves.clear();
    match->agreeDraw();
}
