#pragma once
// The review screens on the headless stage with the real assets, the review service on a
// scripted engine, and games written into a scratch data folder.
#include "analysis/ReviewPgn.h"
#include "analysis/ReviewService.h"
#include "chess/Fen.h"
#include "chess/Pgn.h"
#include "game/PgnArchive.h"
#include "puzzledb/SQLiteHelper.h"
#include "review/ReviewScene.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "support/ReviewFixtures.h"
#include "support/ScriptedEngine.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace reviewtest {

// The scholar's mate as the game screen writes it.
inline const char* SCHOLARS_MATE_PGN = "[Event \"Two-player game\"]\n[Site \"?\"]\n"
                                       "[Date \"2024.05.01\"]\n[Round \"-\"]\n[White \"?\"]\n"
                                       "[Black \"?\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 "
                                       "3. Bc4 Nf6 4. Qxf7# {White wins by checkmate} 1-0\n\n";

// A name the game gives its own files: a review is written into such a file, and into a new file
// beside any other.
inline const char* OWN_GAME = "2024-05-01_12-00-00_two-players.pgn";

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReviewSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        const std::string data = testsupport::scratchFolder(
            std::string("review-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        stage::FileUtils::getInstance()->setWritablePath(data);
        std::filesystem::remove_all(PgnArchive::folder());
        std::filesystem::create_directories(PgnArchive::folder());
        user = UserModel::getInstance();
        user->setLanguage(LANG_ENGLISH);
        const chess::Game game = gameOf(SCHOLARS_MATE);
        engines.script[chess::writeFen(game.positionAt(5))] = {"cp 30", "g7g6 h5f3"};
        engines.script[chess::writeFen(game.positionAt(6))] = {"mate 1", "h5f7"};
        service()->setChannelFactory(engines.factory());
    }

    void TearDown() override {
        service()->cancel();
        shelltest::showOnly(stage::Scene::create());
        service()->setChannelFactory({});
    }

    static analysis::ReviewService* service() { return analysis::ReviewService::getInstance(); }

    std::string writeGame(const std::string& name, const std::string& text) {
        const std::string path = PgnArchive::folder() + name;
        std::ofstream(path) << text;
        return path;
    }

    // The scholar's mate with its whole review, as a finished review leaves the file.
    std::string writeReviewedGame(const std::string& name) {
        chess::PgnGame pgn = *chess::readPgn(SCHOLARS_MATE_PGN);
        analysis::annotatePgn(pgn, scholarsMateReview());
        return writeGame(name, chess::writePgn(pgn));
    }

    ReviewScene* open(ReviewSource source) {
        auto scene = ReviewScene::createScene(std::move(source));
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        shelltest::showOnly(scene);
        screen = dynamic_cast<ReviewScene*>(scene->getChildren().front().get());
        return screen;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage::Director::getInstance()->runFrame();
    }

    // Runs frames until done() or ten seconds pass.
    static bool framesUntil(const std::function<bool()>& done) {
        return eventually([&] {
            stage::Director::getInstance()->runFrame();
            return done();
        });
    }

    bool shows(const std::string& text) const {
        stage::Node* node = shelltest::findByText(screen, text);
        return node && node->isEffectivelyVisible();
    }

    UserModel* user = nullptr;
    ScriptedEngines engines;
    ReviewScene* screen = nullptr;
};

} // namespace reviewtest
