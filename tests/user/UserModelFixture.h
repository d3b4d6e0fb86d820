#pragma once
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "stage/Clock.h"
#include "stage/UserDefault.h"
#include "user/UserDataController.h"
#include "user/UserModel.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// Each test gets an empty store file of its own, the virtual clock and default game options.
class UserStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("user-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store()->setFilePath((dir / "store.sqlite").string());
        stage::Clock::useVirtual(true);
        GameOptions::getInstance()->setStrength(1);
        GameOptions::getInstance()->setGameLevel(LEVEL_UNLIMITED);
        ChessClock::getInstance()->stopClock();
    }
    void TearDown() override {
        store()->setFilePath("");
        std::filesystem::remove_all(dir);
    }

    static stage::UserDefault* store() { return stage::UserDefault::getInstance(); }
    static UserDataController* controller() { return UserDataController::getInstace(); }
    std::string stored() { return store()->getStringForKey(UserDataController::kStoreKey, ""); }
    // A model loaded from `text` as if it were the stored record.
    static UserModel parsed(const std::string& text) {
        UserModel model;
        controller()->parseUserData(&model, text);
        return model;
    }

    std::filesystem::path dir;
    static inline int serial = 0;
};
