#include "core/Board.h"
#include "core/ChessMapping.h"
#include "core/Hand.h"
#include "engine/AIRobot.h"
#include "game/ChessClock.h"
#include "game/GameOptions.h"
#include "game/GamePgn.h"
#include "game/GameScene.h"
#include "game/PgnArchive.h"
#include "platform/PluginHelper.h"
#include "shell/GameFinishPopUp.h"
#include "shell/cuti.h"
#include "user/UserModel.h"

namespace {
constexpr const char* RESULT_STEP = "result";
} // namespace

void GameScene::onGameEnded(const chess::Outcome& outcome) {
    // A move can end the game by more than one rule (fifty moves and a repetition): the first
    // report counts.
    if (isGameFinished) return;
    chessClock->stopClock();
    followBoard();
    const Hand* engine = board->engineHand();
    winner =
        winnerOf(outcome, engine ? std::optional(toChess(engine->getPieceColor())) : std::nullopt);
    endReason = outcome.reason;
    pgnResultToken = chess::pgnResult(outcome);
    cuti::playSoundFx(resultSound(winner));
    auto popUp = GameFinishPopUp::create();
    addChild(popUp, GameFinishPopUp::Z_ORDER, GameFinishPopUp::NODE_NAME);
    popUp->setPopUpDelegate(this);
    popUp->addInfo(resultText(winner, endReason), false, false, false);
    popUp->addSecondButton(UserModel::getInstance()->getText("Review"), BTN_REVIEW);
    unscheduleAllCallbacks();
    updating = false;
    isGameFinished = true;
    // The board erased the stored game.
    savedText.clear();
    // The board may report before its last move is in its list (a capture that leaves no mating
    // material): the rest follows on the next frame.
    scheduleOnce([this](float) { completeResult(); }, 0, RESULT_STEP);
    showTurnCues();
    PluginHelper::getInstance()->showAdmobInterstitial();
    PluginHelper::getInstance()->logFireBaseEvent(resultEvent(winner));
}

void GameScene::completeResult() {
    if (!isGameFinished || !board) return;
    followBoard();
    writeGamePgn();
    refreshActionBar();
}

std::string GameScene::gamePgnText() const {
    if (!board) return {};
    GamePgnInfo info;
    info.mode = board->getGameMode();
    info.engineIsWhite = board->engineHand() && board->engineHand()->getPieceColor() == WHITE;
    info.engineLevel = GameOptions::getInstance()->getStrength();
    info.timeControl = GameOptions::getInstance()->getGameLevel();
    info.date = PgnArchive(info.mode).gameDate();
    const std::string result = isGameFinished && !pgnResultToken.empty() ? pgnResultToken : "*";
    const std::string endText = isGameFinished ? resultKey(winner, endReason) : "";
    return chess::writePgn(gamePgn(record, info, result, endText,
                                   isGameFinished && endReason == chess::EndReason::Time));
}

// Every finished game, and the running one whenever it is saved, as its own file.
void GameScene::writeGamePgn() {
    if (!board || !record.isValid() || board->getGameMode() == MODE_PUZZLE) return;
    // A game with no move yet is no game to keep.
    if (record.game().moves().empty() && !isGameFinished) return;
    std::string text = gamePgnText();
    if (text == writtenPgn) return;
    if (PgnArchive(board->getGameMode()).write(text)) writtenPgn = std::move(text);
}

void GameScene::resign() {
    if (isGameFinished || !board || board->getPieceFlying()) return;
    Hand* loser = nullptr;
    if (againstEngine())
        loser = board->opponentOf(board->engineHand());
    else
        loser = record.game().position().sideToMove() == chess::Color::White ? board->whiteHand()
                                                                             : board->blackHand();
    if (!loser) return;
    board->stopRobot();
    pendingAIMoves.clear();
    board->onGameOver(board->opponentOf(loser), chess::EndReason::Resignation);
}

void GameScene::agreeDraw() {
    if (isGameFinished || !board || board->getPieceFlying()) return;
    board->onDraw(chess::EndReason::Agreement);
}
