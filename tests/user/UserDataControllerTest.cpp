#include "UserModelFixture.h"

#include "engine/EngineLevel.h"
#include "user/UserRecordReader.h"

#include <cstdint>
#include <vector>

namespace {

using Marks = std::vector<std::vector<bool>>;

std::string zeros(size_t n) {
    return std::string(n, '0');
}

std::string defaultDocument() {
    std::string marks;
    for (int n = 1; n <= 5; ++n)
        marks += "\"MATEIN" + std::to_string(n) + "_MARK_KEY\":\"" + zeros(500) + "\",";
    return "{\"isSoundFx\":true,\"isMusic\":false,\"isVabrate\":true,\"isFirstOpen\":true,"
           "\"aifirst\":false,\"skin\":1,\"LANGUAGE_KEY\":0,\"LANGUAGE_FROM_SYSTEM\":true,"
           "\"aiLevel\":0," +
           marks +
           "\"CURRENT_PUZZLE\":0,\"PUZZLE_THEME_KEY\":1,\"PUZZLE_NUMBERING_KEY\":0,"
           "\"FORGO_STR\":\"\",\"GAME_STR\":\"\","
           "\"TWOPLAYER_STR\":\"\",\"FORGOGAME_STR\":\"\",\"DRAG_DROP_KEY\":false,"
           "\"NEXT_PUZZLE_KEY\":true,\"AUTO_TURN_KEY\":false,\"SPEECH_KEY\":false,\"STRENGTH_KEY\":"
           "1,\"GAME_LEVEL_KEY\":"
           "11,"
           "\"WHITE_REMAIN_TIME_KEY\":0,\"BLACK_REMAIN_TIME_KEY\":0}";
}

TEST_F(UserStoreTest, FirstRunDocumentHasEveryMemberInOrder) {
    EXPECT_EQ(controller()->getDefaultUserData(), defaultDocument());
    EXPECT_EQ(controller()->getDefaultPuzzleWin(), zeros(500));
}

TEST_F(UserStoreTest, FirstRunWithAnEmptyStoreGivesFirstRunValuesAndStoresNothing) {
    GameOptions::getInstance()->setStrength(9);
    GameOptions::getInstance()->setGameLevel(LEVEL_1_MIN);
    UserModel model;
    controller()->loadUserLastGame(&model);
    EXPECT_TRUE(model.getIsSoundFx());
    EXPECT_FALSE(model.getIsMusic());
    EXPECT_TRUE(model.getIsVibrate());
    EXPECT_TRUE(model.getIsFirstOpen());
    EXPECT_FALSE(model.getIsAIFirst());
    EXPECT_EQ(model.getLanguage(), LANG_ENGLISH);
    EXPECT_TRUE(model.getLanguageFromSystem());
    EXPECT_EQ(model.getBoardType(), 1);
    EXPECT_EQ(model.getAILevel(), 0);
    EXPECT_EQ(model.getPuzzleTheme(), 1);
    EXPECT_EQ(model.getPuzzle(), 0);
    EXPECT_EQ(model.getPuzzles_win(), Marks(5, std::vector<bool>(500, false)));
    EXPECT_TRUE(model.getisNextPuzzle());
    EXPECT_FALSE(model.getIsDrag());
    EXPECT_EQ(GameOptions::getInstance()->getStrength(), 1);
    EXPECT_EQ(GameOptions::getInstance()->getGameLevel(), LEVEL_UNLIMITED);
    EXPECT_EQ(model.getWhiteRemainingTime(), 0);
    EXPECT_EQ(model.getBlackRemainingTime(), 0);
    EXPECT_EQ(model.getGameStr(), "");
    EXPECT_EQ(stored(), "");
    model.commitSetting();
    EXPECT_EQ(stored(), defaultDocument());
}

TEST_F(UserStoreTest, SaveAndReloadReproducesEveryPersistedField) {
    UserModel saved;
    saved.setGameMode(MODE_TWO_PLAYERS);
    saved.setIsSoundFx(false);
    saved.setIsMusic(true);
    saved.setIsVibrate(false);
    saved.setIsFirstOpen(false);
    saved.setIsAIFirst(true);
    saved.setBoardType(3);
    saved.setLanguage(LANG_VIETNAMESE);
    saved.setAILevel(-7);
    Marks marks = {{true, false, true}, {}, {false, false, false, true}, {true}, {false}};
    saved.setPuzzles_win(marks);
    saved.setPuzzle(42);
    saved.setPuzzleTheme(4);
    saved.setForgoStr("forgo \"quoted\" \\ text");
    saved.setGameStr("e2e4 e7e5\ng1f3");
    saved.setTwoPlayerStr(std::string("nul\0inside", 10));
    saved.setForgoGameStr("Tiếng Việt");
    saved.setIsDrag(true);
    saved.setisNextPuzzle(false);
    saved.setWhiteRemainingTime(-123456);
    saved.setBlackRemainingTime(INT32_MAX);
    GameOptions::getInstance()->setStrength(20);
    GameOptions::getInstance()->setGameLevel(LEVEL_3_PLUS_2);
    saved.commitSetting();

    GameOptions::getInstance()->setStrength(1);
    GameOptions::getInstance()->setGameLevel(LEVEL_UNLIMITED);
    UserModel loaded;
    loaded.loadSetting();
    EXPECT_FALSE(loaded.getIsSoundFx());
    EXPECT_TRUE(loaded.getIsMusic());
    EXPECT_FALSE(loaded.getIsVibrate());
    EXPECT_FALSE(loaded.getIsFirstOpen());
    EXPECT_TRUE(loaded.getIsAIFirst());
    EXPECT_EQ(loaded.getBoardType(), 3);
    EXPECT_EQ(loaded.getLanguage(), LANG_VIETNAMESE);
    EXPECT_EQ(loaded.getAILevel(), -7);
    EXPECT_EQ(loaded.getPuzzles_win(), marks);
    EXPECT_EQ(loaded.getPuzzle(), 42);
    EXPECT_EQ(loaded.getPuzzleTheme(), 4);
    EXPECT_EQ(loaded.getForgoStr(), saved.getForgoStr());
    EXPECT_EQ(loaded.getGameStr(), saved.getGameStr());
    EXPECT_EQ(loaded.getTwoPlayerStr(), saved.getTwoPlayerStr());
    EXPECT_EQ(loaded.getForgoGameStr(), saved.getForgoGameStr());
    EXPECT_TRUE(loaded.getIsDrag());
    EXPECT_FALSE(loaded.getisNextPuzzle());
    EXPECT_EQ(loaded.getWhiteRemainingTime(), -123456);
    EXPECT_EQ(loaded.getBlackRemainingTime(), INT32_MAX);
    EXPECT_EQ(GameOptions::getInstance()->getStrength(), 20);
    EXPECT_EQ(GameOptions::getInstance()->getGameLevel(), LEVEL_3_PLUS_2);
}

// The training's rating, history, streak, daily day, practice positions and tried marks come
// back; a record from before them (the first-run document has none) opens with the first-run
// rating and nothing tried.
TEST_F(UserStoreTest, TheTrainingComesBackAndAnOlderRecordOpensWithDefaults) {
    UserModel saved;
    training::TrainingRecord& t = saved.getTraining();
    t.rating = {1432.5, 120.25, 0.0601};
    t.history = {1500, 1432};
    t.streak = 2;
    t.bestStreak = 7;
    t.dailySolvedDay = 20819;
    t.practice.push_back(
        {"8/8/8/8/8/8/k7/7K w - - 0 1", "h1g1", "h1h2", 50, "g.pgn", "3.", false, true});
    saved.markTried(2, 3);
    saved.markSolved(1, 1);
    saved.setGameHints(3);
    saved.commitSetting();
    UserModel loaded;
    loaded.loadSetting();
    EXPECT_DOUBLE_EQ(loaded.getTraining().rating.rating, 1432.5);
    EXPECT_DOUBLE_EQ(loaded.getTraining().rating.deviation, 120.25);
    EXPECT_EQ(loaded.getTraining().history, t.history);
    EXPECT_EQ(loaded.getTraining().bestStreak, 7);
    EXPECT_EQ(loaded.getTraining().dailySolvedDay, 20819);
    ASSERT_EQ(loaded.getTraining().practice.size(), 1u);
    EXPECT_TRUE(loaded.getTraining().practice[0].tried);
    EXPECT_TRUE(loaded.isTried(2, 3));
    EXPECT_FALSE(loaded.isSolved(2, 3));
    EXPECT_TRUE(loaded.isSolved(1, 1));
    EXPECT_EQ(loaded.getGameHints(), 3);

    // An older reader sees only the solved marks: the tried puzzle reads as unsolved there.
    EXPECT_EQ(UserRecordReader(stored()).string("MATEIN2_MARK_KEY").find('1'), std::string::npos);

    UserModel older = parsed(defaultDocument());
    EXPECT_DOUBLE_EQ(older.getTraining().rating.rating, 1500);
    EXPECT_DOUBLE_EQ(older.getTraining().rating.deviation, 350);
    EXPECT_TRUE(older.getTraining().history.empty());
    EXPECT_EQ(older.getTraining().bestStreak, 0);
    EXPECT_EQ(older.getTraining().dailySolvedDay, 0);
    EXPECT_TRUE(older.getTraining().practice.empty());
    EXPECT_FALSE(older.isTried(2, 3));
    EXPECT_EQ(older.getGameHints(), 0);
    // An older record's solved marks stay solved.
    UserModel marked = parsed(R"({"MATEIN1_MARK_KEY":"101"})");
    EXPECT_TRUE(marked.isSolved(1, 1));
    EXPECT_FALSE(marked.isTried(1, 2));
    EXPECT_TRUE(marked.isSolved(1, 3));
}

// The start of a game from a set-up position goes with its moves; a standard game, and every
// record from before, has none and resumes from the standard start.
TEST_F(UserStoreTest, TheStartOfASavedGameComesBackAndAnOlderRecordHasNone) {
    UserModel saved;
    saved.setGameStr("0a1a2,e8d7,");
    saved.setGameStartFen("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    saved.setTwoPlayerStr("1");
    saved.setTwoPlayerStartFen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    saved.commitSetting();
    UserModel loaded;
    loaded.loadSetting();
    EXPECT_EQ(loaded.getGameStr(), "0a1a2,e8d7,");
    EXPECT_EQ(loaded.getGameStartFen(), "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    EXPECT_EQ(loaded.getTwoPlayerStr(), "1");
    EXPECT_EQ(loaded.getTwoPlayerStartFen(), "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");

    UserModel older = parsed(R"({"GAME_STR":"0e2e4,","TWOPLAYER_STR":"0d2d4,"})");
    EXPECT_EQ(older.getGameStr(), "0e2e4,");
    EXPECT_EQ(older.getGameStartFen(), "");
    EXPECT_EQ(older.getTwoPlayerStartFen(), "");
    EXPECT_EQ(controller()->makeUserData(older).find("START_FEN"), std::string::npos);
}

// The two players' clock and the times of their game come back; a record from before it, or
// with a value that is no count-down clock, has no clock and no times.
TEST_F(UserStoreTest, TheTwoPlayersClockAndTimesComeBackAndAnOlderRecordHasNone) {
    UserModel saved;
    GameOptions::getInstance()->setTwoPlayerClock(LEVEL_1_MIN);
    saved.setTwoPlayerTimes(41000, 60001);
    saved.commitSetting();
    GameOptions::getInstance()->setTwoPlayerClock(LEVEL_UNLIMITED);
    UserModel loaded;
    loaded.loadSetting();
    EXPECT_EQ(GameOptions::getInstance()->getTwoPlayerClock(), LEVEL_1_MIN);
    EXPECT_EQ(loaded.getTwoPlayerWhiteTime(), 41000);
    EXPECT_EQ(loaded.getTwoPlayerBlackTime(), 60001);
    for (const char* json :
         {R"({"TWOPLAYER_STR":"0d2d4,"})", R"({"TWOPLAYER_CLOCK_KEY":0})",
          R"({"TWOPLAYER_CLOCK_KEY":9})", R"({"TWOPLAYER_CLOCK_KEY":2147483648})",
          R"({"TWOPLAYER_CLOCK_KEY":13,"TWOPLAYER_WHITE_TIME":4294967295})"}) {
        GameOptions::getInstance()->setTwoPlayerClock(LEVEL_5_MIN);
        UserModel older = parsed(json);
        EXPECT_EQ(GameOptions::getInstance()->getTwoPlayerClock(), LEVEL_UNLIMITED) << json;
        EXPECT_EQ(older.getTwoPlayerWhiteTime(), 0) << json;
    }
}

// A fresh record follows the system's language until the player picks one; a record from before
// the choice was kept has no member and keeps the language it was saved with.
TEST_F(UserStoreTest, TheLanguageFollowsTheSystemUntilThePlayerChoosesAndAnOlderRecordKeepsIts) {
    UserModel following;
    following.setLanguage(LANG_VIETNAMESE);
    following.setLanguageFromSystem(true);
    following.commitSetting();
    UserModel loaded;
    loaded.loadSetting();
    EXPECT_TRUE(loaded.getLanguageFromSystem());
    EXPECT_EQ(loaded.getLanguage(), LANG_VIETNAMESE);

    loaded.setLanguageFromSystem(false);
    EXPECT_EQ(controller()->makeUserData(loaded).find("LANGUAGE_FROM_SYSTEM"), std::string::npos);
    loaded.commitSetting();
    UserModel chosen;
    chosen.loadSetting();
    EXPECT_FALSE(chosen.getLanguageFromSystem());

    UserModel older = parsed(R"({"isFirstOpen":true,"LANGUAGE_KEY":1})");
    EXPECT_FALSE(older.getLanguageFromSystem());
    EXPECT_EQ(older.getLanguage(), LANG_VIETNAMESE);
}

TEST_F(UserStoreTest, NumbersAreWrittenAsUnsigned32BitValues) {
    UserModel model;
    model.setGameMode(MODE_PUZZLE);
    model.setWhiteRemainingTime(-5);
    std::string text = controller()->makeUserData(model);
    EXPECT_NE(text.find("\"WHITE_REMAIN_TIME_KEY\":4294967291,"), std::string::npos) << text;
}

// A rung goes to the record below 1 (B1 -4 .. B4 -1 as unsigned bits) and comes back as itself;
// read as the 32-bit signed number every reader takes it for, it is below 1, so a reader that
// knows only 1..20 clamps it to level 1.
TEST_F(UserStoreTest, ABeginnerRungIsStoredWhereAnOlderReaderClampsItToLevelOne) {
    const struct {
        int rung;
        const char* written;
    } rows[] = {{levels::RUNG_B1, "\"STRENGTH_KEY\":4294967292,"},
                {levels::RUNG_B2, "\"STRENGTH_KEY\":4294967293,"},
                {levels::RUNG_B4, "\"STRENGTH_KEY\":4294967295,"}};
    for (const auto& row : rows) {
        UserModel saved;
        GameOptions::getInstance()->setStrength(row.rung);
        const std::string text = controller()->makeUserData(saved);
        EXPECT_NE(text.find(row.written), std::string::npos) << text;
        const int stored = UserRecordReader(text).number("STRENGTH_KEY");
        EXPECT_LT(stored, 1);
        saved.commitSetting();
        GameOptions::getInstance()->setStrength(7);
        UserModel loaded;
        loaded.loadSetting();
        EXPECT_EQ(GameOptions::getInstance()->getStrength(), row.rung);
    }
}

TEST_F(UserStoreTest, SaveAgainstTheComputerStoresTheClockPlusOneMillisecond) {
    ChessClock* clock = ChessClock::getInstance();
    clock->resetWithTime(180000, 2000);
    clock->startClockForWhite();
    stage::Clock::advanceVirtual(10000LL * 1000000);
    clock->pushClock();
    stage::Clock::advanceVirtual(4000LL * 1000000);

    UserModel model;
    model.setWhiteRemainingTime(11);
    model.setBlackRemainingTime(22);
    model.setGameMode(MODE_VS_COMPUTER);
    model.commitSetting();
    UserModel loaded;
    loaded.loadSetting();
    EXPECT_EQ(loaded.getWhiteRemainingTime(), 172001);
    EXPECT_EQ(loaded.getBlackRemainingTime(), 176001);

    for (GAME_MODE mode : {MODE_TWO_PLAYERS, MODE_PUZZLE}) {
        model.setGameMode(mode);
        model.commitSetting();
        loaded.loadSetting();
        EXPECT_EQ(loaded.getWhiteRemainingTime(), 11) << mode;
        EXPECT_EQ(loaded.getBlackRemainingTime(), 22) << mode;
    }
    clock->stopClock();
}

TEST_F(UserStoreTest, ShortMarkStringGrowsWhenALaterPuzzleIsSolved) {
    std::string text = defaultDocument();
    std::string third = "\"MATEIN3_MARK_KEY\":\"" + zeros(500) + "\"";
    text.replace(text.find(third), third.size(), "\"MATEIN3_MARK_KEY\":\"1000000001\"");
    UserModel model = parsed(text);
    ASSERT_EQ(model.getPuzzles_win()[2].size(), 10u);
    model.setPuzzleTheme(3);
    model.setPuzzle(15);
    model.onPuzzleWin();
    std::vector<bool> marks = model.getPuzzles_win()[2];
    ASSERT_EQ(marks.size(), 15u);
    EXPECT_EQ(marks, std::vector<bool>({true, false, false, false, false, false, false, false,
                                        false, true, false, false, false, false, true}));
    EXPECT_NE(controller()->makeUserData(model).find("\"MATEIN3_MARK_KEY\":\"100000000100001\""),
              std::string::npos);
}

TEST_F(UserStoreTest, MissingMarkMemberGivesAnEmptyVector) {
    std::string text = defaultDocument();
    std::string third = "\"MATEIN3_MARK_KEY\":\"" + zeros(500) + "\",";
    text.erase(text.find(third), third.size());
    Marks marks = parsed(text).getPuzzles_win();
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_TRUE(marks[2].empty());
    EXPECT_EQ(marks[1].size(), 500u);
    EXPECT_EQ(marks[3].size(), 500u);
}

TEST_F(UserStoreTest, MarkCharactersOtherThanOneReadUnsolvedAndWriteBackAsZero) {
    UserModel model = parsed("{\"MATEIN1_MARK_KEY\":\"1x2 1\",\"PUZZLE_THEME_KEY\":1}");
    EXPECT_EQ(model.getPuzzles_win()[0], std::vector<bool>({true, false, false, false, true}));
    EXPECT_NE(controller()->makeUserData(model).find("\"MATEIN1_MARK_KEY\":\"10001\""),
              std::string::npos);
}

TEST_F(UserStoreTest, TheMarksNumberingIsKeptAndAnOlderRecordFollowsTheFirst) {
    UserModel model = parsed("{\"PUZZLE_NUMBERING_KEY\":3}");
    EXPECT_EQ(model.getPuzzleNumbering(), 3);
    EXPECT_NE(controller()->makeUserData(model).find("\"PUZZLE_NUMBERING_KEY\":3"),
              std::string::npos);
    EXPECT_EQ(parsed("{\"CURRENT_PUZZLE\":4}").getPuzzleNumbering(), 0);
    EXPECT_EQ(parsed("{\"PUZZLE_NUMBERING_KEY\":-2}").getPuzzleNumbering(), 0);
    EXPECT_EQ(parsed("{\"PUZZLE_NUMBERING_KEY\":\"2\"}").getPuzzleNumbering(), 0);
}

struct MemberCase {
    const char* name;
    std::string json;
    bool soundFx;
    int puzzle;
    int theme;
    int skin;
    int strength;
    GAME_LEVEL level;
    std::string gameStr;
};

class MemberReading : public UserStoreTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberReading, ReadsByTypeAndMendsImpossibleValues) {
    const MemberCase& c = GetParam();
    UserModel model = parsed(c.json);
    EXPECT_EQ(model.getIsSoundFx(), c.soundFx);
    EXPECT_EQ(model.getPuzzle(), c.puzzle);
    EXPECT_EQ(model.getPuzzleTheme(), c.theme);
    EXPECT_EQ(model.getBoardType(), c.skin);
    EXPECT_EQ(GameOptions::getInstance()->getStrength(), c.strength);
    EXPECT_EQ(GameOptions::getInstance()->getGameLevel(), c.level);
    EXPECT_EQ(model.getGameStr(), c.gameStr);
    EXPECT_EQ(model.getPuzzles_win().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Records, MemberReading,
    ::testing::Values(
        MemberCase{"WellTyped",
                   R"({"isSoundFx":true,"CURRENT_PUZZLE":12,"PUZZLE_THEME_KEY":5,"skin":3,)"
                   R"("STRENGTH_KEY":20,"GAME_LEVEL_KEY":0,"GAME_STR":"x"})",
                   true, 12, 5, 3, 20, LEVEL_1_MIN, "x"},
        MemberCase{"WrongTypesReadAsAbsent",
                   R"({"isSoundFx":1,"CURRENT_PUZZLE":"12","PUZZLE_THEME_KEY":null,"skin":[3],)"
                   R"("STRENGTH_KEY":{},"GAME_LEVEL_KEY":"6","GAME_STR":7})",
                   false, 0, 1, 0, 1, LEVEL_1_MIN, ""},
        MemberCase{"BooleanOnlyFromTrue", R"({"isSoundFx":"true"})", false, 0, 1, 0, 1, LEVEL_1_MIN,
                   ""},
        MemberCase{"UnsignedBitsOfANegativeInt",
                   R"({"skin":4294967295,"CURRENT_PUZZLE":4294967295,"PUZZLE_THEME_KEY":2})", false,
                   0, 2, -1, 1, LEVEL_1_MIN, ""},
        MemberCase{"LowBitsOfWideAndFractionalNumbers",
                   R"({"skin":4294967299,"CURRENT_PUZZLE":7.9,"PUZZLE_THEME_KEY":-3,)"
                   R"("STRENGTH_KEY":1e300})",
                   false, 7, 1, 3, 1, LEVEL_1_MIN, ""},
        MemberCase{"OutOfRangeThemeLevelAndStrength",
                   R"({"PUZZLE_THEME_KEY":6,"GAME_LEVEL_KEY":12,"STRENGTH_KEY":21})", false, 0, 1,
                   0, 1, LEVEL_UNLIMITED, ""},
        MemberCase{"NegativeLevel", R"({"GAME_LEVEL_KEY":-1,"STRENGTH_KEY":0})", false, 0, 1, 0, 1,
                   LEVEL_UNLIMITED, ""},
        MemberCase{"BeginnerRung", R"({"STRENGTH_KEY":4294967294})", false, 0, 1, 0,
                   levels::RUNG_B3, LEVEL_1_MIN, ""},
        MemberCase{"BeginnerRungAsSignedNumber", R"({"STRENGTH_KEY":-4})", false, 0, 1, 0,
                   levels::RUNG_B1, LEVEL_1_MIN, ""},
        MemberCase{"BelowTheRungs", R"({"STRENGTH_KEY":4294967291})", false, 0, 1, 0, 1,
                   LEVEL_1_MIN, ""},
        MemberCase{"FirstOfDuplicateKeys", R"({"skin":5,"skin":6})", false, 0, 1, 5, 1, LEVEL_1_MIN,
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserStoreTest, UnparsableRecordsReadAsAllAbsent) {
    const std::vector<std::string> records = {
        "not json at all",
        "[1,2,3]",
        "\"a string\"",
        "42",
        "{\"isSoundFx\":true",
        std::string(200000, '[') + std::string(200000, ']'),
        "{\"GAME_STR\":" + std::string(100000, '{'),
        "{\"isSoundFx\":true} trailing",
    };
    for (const std::string& text : records) {
        UserModel model = parsed(text);
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_FALSE(model.getIsSoundFx());
        EXPECT_FALSE(model.getisNextPuzzle());
        EXPECT_EQ(model.getPuzzleTheme(), 1);
        EXPECT_EQ(model.getPuzzle(), 0);
        EXPECT_EQ(model.getPuzzles_win(), Marks(5));
        EXPECT_EQ(model.getGameStr(), "");
    }
}

TEST_F(UserStoreTest, EnormousStringMemberLoadsWhole) {
    std::string big(8 << 20, 'q');
    UserModel model = parsed("{\"GAME_STR\":\"" + big + "\",\"isSoundFx\":true}");
    EXPECT_EQ(model.getGameStr().size(), big.size());
    EXPECT_TRUE(model.getIsSoundFx());
}

TEST_F(UserStoreTest, StoredRecordReplacesThePreviousOne) {
    UserModel model;
    model.setGameMode(MODE_TWO_PLAYERS);
    model.setGameStr("first");
    model.commitSetting();
    model.setGameStr("second");
    model.commitSetting();
    EXPECT_EQ(parsed(stored()).getGameStr(), "second");
}

TEST_F(UserStoreTest, ControllerIsASingletonWithItsOwnCounter) {
    UserDataController* c = UserDataController::getInstace();
    EXPECT_EQ(c, UserDataController::getInstace());
    c->setLevelCount(3);
    EXPECT_EQ(c->getLevelCount(), 3);
}

} // namespace
