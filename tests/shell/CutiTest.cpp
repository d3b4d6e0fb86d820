#include "look/cuti.h"
#include "stage/AudioEngine.h"
#include "stage/FileUtils.h"
#include "stage/UserDefault.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Cuti, DoubleToStringWritesAsADefaultStream) {
    struct Case {
        double x;
        const char* text;
    };
    for (Case c :
         {Case{0, "0"}, Case{2, "2"}, Case{10, "10"}, Case{11, "11"}, Case{2.5, "2.5"},
          Case{-3, "-3"}, Case{1234567, "1.23457e+06"}, Case{0.1, "0.1"}, Case{123456, "123456"}})
        EXPECT_EQ(cuti::doubleToString(c.x), c.text) << c.x;
}

TEST(Cuti, DistanceAndAbsoluteValue) {
    EXPECT_DOUBLE_EQ(cuti::getDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(cuti::getDistance(3, 4, 0, 0), 5.0);
    EXPECT_DOUBLE_EQ(cuti::getDistance(-1, -1, -1, -1), 0.0);
    EXPECT_FLOAT_EQ(cuti::myAbs(-2.5f), 2.5f);
    EXPECT_FLOAT_EQ(cuti::myAbs(2.5f), 2.5f);
    EXPECT_FLOAT_EQ(cuti::myAbs(-0.0f), 0.0f);
}

TEST(Cuti, SoundEffectsPlayOnlyWhileTheSettingIsOn) {
    // The shared model reads an in-memory store here, never a file of the player's.
    stage::UserDefault::getInstance()->setFilePath("");
    stage::FileUtils* files = stage::FileUtils::getInstance();
    files->setAssetRoot(CHESS_ASSETS_DIR);
    files->addSearchPath("sounds");
    UserModel* model = UserModel::getInstance();
    stage::AudioEngine* audio = stage::AudioEngine::getInstance();
    bool was = model->getIsSoundFx();

    audio->clearPlayedEffects();
    model->setIsSoundFx(false);
    cuti::playSoundFx("single_move.mp3");
    EXPECT_TRUE(audio->getPlayedEffects().empty());

    model->setIsSoundFx(true);
    cuti::playSoundFx("single_move.mp3");
    ASSERT_EQ(audio->getPlayedEffects().size(), 1u);
    EXPECT_EQ(audio->getPlayedEffects()[0], "single_move.mp3");
    model->setIsSoundFx(was);
}

} // namespace
