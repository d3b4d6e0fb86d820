#pragma once
// The game screen on the headless stage with the real assets and the real engine robot, driven
// by taps on squares and buttons as a finger would.
#include "chess/Fen.h"
#include "engine/AIRobot.h"
#include "game/ClockSetup.h"
#include "game/GameScene.h"
#include "host/PluginHelper.h"
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "shell/BoardScreenTaps.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Director.h"
#include "stage/FileWriter.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace gametest {

// Ends a wait on the engine that never comes; the test then fails on its own expectation.
constexpr auto ENGINE_WAIT = std::chrono::seconds(60);

class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        user = UserModel::getInstance();
        user->setLanguage(LANG_ENGLISH);
        user->setIsTablet(false);
        user->setIsAIFirst(false);
        user->setCustomFen("");
        user->setGameStr("");
        user->setTwoPlayerStr("");
        user->setWhiteRemainingTime(0);
        user->setBlackRemainingTime(0);
        GameOptions::getInstance()->setGameLevel(LEVEL_UNLIMITED);
        GameOptions::getInstance()->setStrength(1);
        ChessClock::getInstance()->stopClock();
        PluginHelper::getInstance()->clearCalls();
    }

    void TearDown() override {
        shelltest::showOnly(stage::Scene::create());
        settle();
        // The next test may clear the games folder: nothing of this one is still being written.
        stage::FileWriter::getInstance()->flush();
    }

    // The engine as a game starts it; false when it cannot play.
    bool startEngine() {
        AIRobot* robot = AIRobot::getInstance();
        robot->initWithGameController();
        robot->useEngine();
        waitFor([robot] { return robot->engineReady(); });
        return !robot->engineFailed();
    }

    // What the menu does before it opens a game of that mode.
    void prepareMode(GAME_MODE mode, GAME_LEVEL level = LEVEL_UNLIMITED) {
        user->setGameMode(mode);
        GameOptions::getInstance()->setGameLevel(level);
        if (mode == MODE_VS_COMPUTER)
            resetClockForTimeControl();
        else
            ChessClock::getInstance()->resetWithFixedTime();
    }

    GameScene* open() {
        auto scene = GameScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        shelltest::showOnly(scene);
        game = dynamic_cast<GameScene*>(scene->getChildren().front().get());
        return game;
    }

    board::BoardView* view() const { return game->getView(); }
    match::Match* match() const { return game->getMatch(); }
    std::vector<std::string> moves() const { return shelltest::uciMoves(*game); }
    // The taken pieces shown beside the board.
    std::size_t takenShown() const {
        std::size_t n = 0;
        for (const auto& child : view()->picture()->getChildren())
            n += child->getName() == "LOST_PIECE" && !child->getImageName().empty();
        return n;
    }
    // The side whose move the board takes now; none on the engine's turn or after the end.
    std::optional<chess::Color> movableSide() const { return shelltest::movableSide(*game); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage::Director::getInstance()->runFrame();
    }

    // Runs frames (real time passing too, for the engine) until done() or the engine wait ends.
    static bool waitFor(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + ENGINE_WAIT;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            stage::Director::getInstance()->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // As the script's idle: no animation, no scene change, no search, no queued engine move.
    static bool settle() {
        return waitFor([] { return stage::Director::getInstance()->isIdle(); });
    }

    void tapSquare(const std::string& square) { shelltest::tapSquare(*game, square); }

    // The user's move by two taps; a promotion letter picks the chooser's piece.
    void play(const std::string& uci) {
        tapSquare(uci.substr(0, 2));
        tapSquare(uci.substr(2, 2));
        if (uci.size() == 5) {
            frames(30);
            choosePromotion(uci[4]);
        }
        frames(40);
    }

    void choosePromotion(char letter) { shelltest::choosePromotion(game, letter); }

    // Every legal move of the side to move, in UCI (promotions to a queen).
    std::vector<std::string> legalMoves() const { return shelltest::legalMoves(*game); }

    stage::Node* resultDialog() const { return game->getChildByName("GAME_FINISH_POPUP"); }

    void tapText(const std::string& text) {
        stage::Node* node = shelltest::findByText(game, text);
        ASSERT_NE(node, nullptr) << text;
        shelltest::tap(node);
        frames(2);
    }

    UserModel* user = nullptr;
    GameScene* game = nullptr;
};

} // namespace gametest
