#include "core/GameBoardRoles.h"
#include "core/Board.h"
#include "engine/AIRobot.h"
#include "engine/EngineController.h"
#include "game/ChessClock.h"
#include "game/GameOptions.h"
#include "shell/cuti.h"
#include "user/UserModel.h"

void GameEngineLink::commandToEngine(const std::string& command) {
    if (AIRobot* robot = board.getRobot()) robot->command_to_engine(command);
}

void GameEngineLink::sendCommand(const std::string& command) {
    if (AIRobot* robot = board.getRobot()) robot->sendCommand(command);
}

void GameEngineLink::engineGo() {
    if (AIRobot* robot = board.getRobot()) robot->engineGo();
}

void GameEngineLink::commitCommands() {
    if (AIRobot* robot = board.getRobot()) robot->commitCommands();
}

bool GameEngineLink::engineIsThinking() {
    AIRobot* robot = board.getRobot();
    return robot && robot->getEngineIsThinking();
}

void GameEngineLink::stopEngineSearch() {
    if (AIRobot* robot = board.getRobot()) {
        robot->setEngineIsPlaying(false);
        robot->abortSearch();
    }
}

std::string GameEngineLink::engineFen() {
    AIRobot* robot = board.getRobot();
    return robot ? robot->getFen() : std::string();
}

void GameEngineLink::connectEngine(Board& target, bool engineSide) {
    AIRobot* robot = AIRobot::getInstance();
    target.setRobot(robot);
    if (engineSide) EngineController::getInstance()->setRobot(robot);
}

void GameFeedback::pushClock() {
    ChessClock::getInstance()->pushClock();
}

void GameFeedback::resetClockForNewGame(bool againstEngine) {
    if (againstEngine)
        AIRobot::getInstance()->setGameLevel(GameOptions::getInstance()->getGameLevel());
    else
        ChessClock::getInstance()->resetWithFixedTime();
}

void GameFeedback::playSound(const std::string& file) {
    cuti::playSoundFx(file);
}

std::string GameFeedback::getText(const std::string& key) {
    return UserModel::getInstance()->getText(key);
}

bool GameUserRecord::isAIFirst() {
    return UserModel::getInstance()->getIsAIFirst();
}

GAME_MODE GameUserRecord::storedGameMode() {
    return UserModel::getInstance()->getGameMode();
}

std::string GameUserRecord::savedGame(GAME_MODE mode) {
    UserModel* user = UserModel::getInstance();
    if (mode == MODE_VS_COMPUTER) return user->getGameStr();
    if (mode == MODE_TWO_PLAYERS) return user->getTwoPlayerStr();
    return {};
}

std::string GameUserRecord::savedStart(GAME_MODE mode) {
    UserModel* user = UserModel::getInstance();
    if (mode == MODE_VS_COMPUTER) return user->getGameStartFen();
    if (mode == MODE_TWO_PLAYERS) return user->getTwoPlayerStartFen();
    return {};
}

void GameUserRecord::storeSavedGame(GAME_MODE mode, const std::string& text,
                                    const std::string& startFen) {
    UserModel* user = UserModel::getInstance();
    if (mode == MODE_VS_COMPUTER) {
        user->setGameStr(text);
        user->setGameStartFen(startFen);
    }
    if (mode == MODE_TWO_PLAYERS) {
        user->setTwoPlayerStr(text);
        user->setTwoPlayerStartFen(startFen);
    }
    user->commitSetting();
}

std::string GameUserRecord::takeCustomStart() {
    return UserModel::getInstance()->takeCustomStart();
}
