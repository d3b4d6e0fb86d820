#include "host/HostCallbacks.h"
#include "stage/FileUtils.h"
#include "stage/UserDefault.h"
#include "support/ScratchFolder.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const std::string WRITABLE = testsupport::scratchFolder("host-callbacks");

std::string stored() {
    return stage::UserDefault::getInstance()->getStringForKey("SAVE_DATA", "");
}

class HostCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::FileUtils::getInstance()->createDirectory(WRITABLE);
        stage::FileUtils::getInstance()->setWritablePath(WRITABLE);
    }
};

// Runs in a fresh process (the thread-safe death-test style re-executes the test program),
// so the user model does not exist yet when the callback arrives.
TEST_F(HostCallbacksTest, ReviewFlagArrivingBeforeAnySceneLoadsTheModel) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    stage::UserDefault::getInstance()->setStringForKey(
        "SAVE_DATA", "{\"isSoundFx\":false,\"LANGUAGE_KEY\":1,\"CURRENT_PUZZLE\":7}");
    EXPECT_EXIT(
        {
            host::syncReviewAd(true);
            UserModel* model = UserModel::getInstance();
            const bool loaded = !model->getIsSoundFx() && model->getPuzzle() == 7 &&
                                model->getLanguage() == LANG_VIETNAMESE;
            std::exit(loaded && model->getShowReviewInterstitial() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(HostCallbacksTest, AdSettingsReachTheModel) {
    host::syncInlineAd(3);
    host::syncReviewAd(true);
    EXPECT_EQ(UserModel::getInstance()->getIsInlineAd(), 3);
    EXPECT_TRUE(UserModel::getInstance()->getShowReviewInterstitial());
    host::syncInlineAd(0);
    host::syncReviewAd(false);
    EXPECT_EQ(UserModel::getInstance()->getIsInlineAd(), 0);
    EXPECT_FALSE(UserModel::getInstance()->getShowReviewInterstitial());
}

struct LanguageCase {
    const char* name;
    bool firstOpen;
    bool fromSystem;
    int code;
    GAME_LANGUAGE before;
    GAME_LANGUAGE after;
    const char* saved; // the stored language afterwards, or nothing stored
};

class HostLanguageTest : public HostCallbacksTest,
                         public ::testing::WithParamInterface<LanguageCase> {};

// The system's language until the player picks one; saved when it is Vietnamese or changes, so
// a reload of the record keeps it.
TEST_P(HostLanguageTest, FollowsTheSystemUntilThePlayerChooses) {
    const LanguageCase& c = GetParam();
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(c.firstOpen);
    model->setLanguageFromSystem(c.fromSystem);
    model->setLanguage(c.before);
    stage::UserDefault::getInstance()->setStringForKey("SAVE_DATA", "");

    host::setLanguage(c.code);

    EXPECT_EQ(model->getLanguage(), c.after);
    if (c.saved)
        EXPECT_NE(stored().find(std::string("\"LANGUAGE_KEY\":") + c.saved), std::string::npos)
            << stored();
    else
        EXPECT_EQ(stored(), "");
    model->setIsFirstOpen(true);
    model->setLanguageFromSystem(false);
    model->setLanguage(LANG_ENGLISH);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, HostLanguageTest,
    ::testing::Values(
        LanguageCase{"OneSelectsVietnameseAndSaves", true, true, 1, LANG_ENGLISH, LANG_VIETNAMESE,
                     "1"},
        LanguageCase{"VietnameseAgainStillSaves", true, true, 1, LANG_VIETNAMESE, LANG_VIETNAMESE,
                     "1"},
        LanguageCase{"ZeroKeepsEnglishUnsaved", true, true, 0, LANG_ENGLISH, LANG_ENGLISH, nullptr},
        LanguageCase{"ZeroAfterVietnameseSavesEnglish", true, true, 0, LANG_VIETNAMESE,
                     LANG_ENGLISH, "0"},
        LanguageCase{"OtherCodesSelectEnglish", true, true, 7, LANG_VIETNAMESE, LANG_ENGLISH, "0"},
        LanguageCase{"NegativeCodeSelectsEnglish", true, true, -1, LANG_VIETNAMESE, LANG_ENGLISH,
                     "0"},
        LanguageCase{"IgnoredOnceThePlayerChose", true, false, 1, LANG_ENGLISH, LANG_ENGLISH,
                     nullptr},
        LanguageCase{"IgnoredAfterFirstOpen", false, true, 1, LANG_ENGLISH, LANG_ENGLISH, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
