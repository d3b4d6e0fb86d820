#include "UserModelFixture.h"

#include "puzzledb/InterfaceTexts.h"
#include "stage/AudioEngine.h"

#include <vector>

namespace {

using Marks = std::vector<std::vector<bool>>;

TEST(UserModel, ConstructorValues) {
    UserModel model;
    EXPECT_EQ(model.getCoin(), 0);
    EXPECT_TRUE(model.getIsSoundFx());
    EXPECT_TRUE(model.getIsVibrate());
    EXPECT_FLOAT_EQ(model.getAudioVolume(), 1.0f);
    EXPECT_EQ(model.getBoardType(), 2);
    EXPECT_EQ(model.getGameMode(), MODE_TWO_PLAYERS);
    EXPECT_EQ(model.getLanguage(), LANG_VIETNAMESE);
    EXPECT_EQ(model.getPuzzles_win(), Marks{{false}});
    EXPECT_EQ(model.getPuzzleTheme(), 1);
    EXPECT_EQ(model.getHintWait(), 1);
    EXPECT_TRUE(model.getIsDrag());
    EXPECT_FLOAT_EQ(model.getReviewSpeed(), 1.0f);
    EXPECT_EQ(model.getCustomFen(), "");
}

struct WinCase {
    const char* name;
    int theme;
    int puzzle;
    Marks before;
    Marks after;
};

class PuzzleWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(PuzzleWin, MarksTheCurrentPuzzleAndCountsIt) {
    const WinCase& c = GetParam();
    UserModel model;
    model.setPuzzles_win(c.before);
    model.setPuzzleTheme(c.theme);
    model.setPuzzle(c.puzzle);
    model.setPuzzleCompleteCount(4);
    model.onPuzzleWin();
    EXPECT_EQ(model.getPuzzles_win(), c.after);
    EXPECT_EQ(model.getPuzzleCompleteCount(), 5);
}

const Marks kFive = {{false, false}, {false, false}, {false}, {}, {true}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleWin,
    ::testing::Values(
        WinCase{
            "InsideTheMarks", 2, 2, kFive, {{false, false}, {false, true}, {false}, {}, {true}}},
        WinCase{"GrowsAnEmptyVector",
                4,
                3,
                kFive,
                {{false, false}, {false, false}, {false}, {false, false, true}, {true}}},
        WinCase{"AlreadySolvedStaysSolved", 5, 1, kFive, kFive},
        // Nothing sane to mark: no puzzle yet, or a theme without marks.
        WinCase{"NoPuzzleYet", 1, 0, kFive, kFive},
        WinCase{"ThemeOutsideTheMarks", 6, 1, kFive, kFive},
        WinCase{"ThemeZero", 0, 1, kFive, kFive},
        WinCase{"ImpossiblyLargeNumber", 1, UserModel::kMaxPuzzleNumber + 1, kFive, kFive}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserModel, IsPuzzleWonReadsTheCurrentThemeOnly) {
    UserModel model;
    model.setPuzzles_win({{true, false}, {false, true, true}, {}, {}, {}});
    model.setPuzzleTheme(2);
    const std::vector<int> numbers = {-1, 0, 1, 2, 3, 1000};
    const std::vector<bool> expected = {false, false, true, true, false, false};
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(model.isPuzzleWon(numbers[i]), expected[i]) << numbers[i];
    model.setPuzzleTheme(1);
    EXPECT_TRUE(model.isPuzzleWon(0));
    model.setPuzzleTheme(9);
    EXPECT_FALSE(model.isPuzzleWon(0));
}

TEST(UserModel, ApplySettingSetsTheEffectsVolume) {
    UserModel model;
    stage::AudioEngine* audio = stage::AudioEngine::getInstance();
    model.setIsSoundFx(false);
    model.applySetting();
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(model.getAudioVolume(), 0.0f);
    model.setIsSoundFx(true);
    model.applySetting();
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(model.getAudioVolume(), 1.0f);
}

TEST(UserModel, GetTextIsTheKeyInEnglishAndTheTableTextOtherwise) {
    InterfaceTexts::getInstance()->insert("Sound", "Âm thanh");
    UserModel model;
    model.setLanguage(LANG_ENGLISH);
    EXPECT_EQ(model.getText("Sound"), "Sound");
    EXPECT_EQ(model.getText("Not In The Table"), "Not In The Table");
    model.setLanguage(LANG_VIETNAMESE);
    EXPECT_EQ(model.getText("Sound"), "Âm thanh");
    EXPECT_EQ(model.getText("Not In The Table"), "");
}

TEST_F(UserStoreTest, CommitThenLoadSettingBringsBackTheSavedState) {
    UserModel model;
    model.setGameMode(MODE_PUZZLE);
    model.setPuzzle(3);
    model.commitSetting();
    model.setPuzzle(99);
    model.setIsSoundFx(false);
    model.loadSetting();
    EXPECT_EQ(model.getPuzzle(), 3);
    EXPECT_TRUE(model.getIsSoundFx());
}

TEST_F(UserStoreTest, TheSharedModelIsLoadedOnceAndKept) {
    UserModel* model = UserModel::getInstance();
    EXPECT_EQ(model, UserModel::getInstance());
    EXPECT_EQ(model->getPuzzles_win().size(), 5u);
}

} // namespace
