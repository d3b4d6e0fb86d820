#include "user/UserDataController.h"

#include "engine/EngineLevel.h"
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "stage/Immortal.h"
#include "stage/UserDefault.h"
#include "user/UserModel.h"
#include "user/UserRecordReader.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <rapidjson/writer.h>

namespace {

// The document is written straight into its string, so that saving a large record holds it once
// rather than in a growing buffer and then again as a copy.
struct StringOutput {
    using Ch = char;
    std::string text;
    void Put(char c) { text.push_back(c); }
    void Flush() {}
};

using JsonWriter = rapidjson::Writer<StringOutput>;

constexpr int kThemeCount = 5;
constexpr int kDefaultMarkCount = 500;
constexpr const char* kMarkKeys[kThemeCount] = {"MATEIN1_MARK_KEY", "MATEIN2_MARK_KEY",
                                                "MATEIN3_MARK_KEY", "MATEIN4_MARK_KEY",
                                                "MATEIN5_MARK_KEY"};
// Tried but not solved without a mistake: keys of their own, so that an older reader, which
// knows only the solved marks, reads these puzzles as unsolved.
constexpr const char* kTriedKeys[kThemeCount] = {"MATEIN1_TRIED_KEY", "MATEIN2_TRIED_KEY",
                                                 "MATEIN3_TRIED_KEY", "MATEIN4_TRIED_KEY",
                                                 "MATEIN5_TRIED_KEY"};
constexpr const char* kTrainingKey = "TRAINING";

// Numbers are written as unsigned 32-bit values; a negative int comes back from its bits.
void writeNumber(JsonWriter& w, const char* key, int value) {
    w.Key(key);
    w.Uint(static_cast<unsigned>(value));
}

void writeBool(JsonWriter& w, const char* key, bool value) {
    w.Key(key);
    w.Bool(value);
}

void writeString(JsonWriter& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

std::string markString(const std::vector<bool>& marks) {
    std::string text;
    text.reserve(marks.size());
    for (bool solved : marks)
        text += solved ? '1' : '0';
    return text;
}

std::vector<bool> marksFrom(const std::string& text) {
    std::vector<bool> marks;
    marks.reserve(text.size());
    for (char c : text)
        marks.push_back(c == '1');
    return marks;
}

std::size_t textBytes(const UserModel& model) {
    std::size_t bytes = model.getForgoStr().size() + model.getGameStr().size() +
                        model.getTwoPlayerStr().size() + model.getForgoGameStr().size() +
                        model.getGameStartFen().size() + model.getTwoPlayerStartFen().size();
    for (const std::vector<bool>& marks : model.getPuzzles_win())
        bytes += marks.size();
    for (const std::vector<bool>& marks : model.getPuzzlesTried())
        bytes += marks.size();
    bytes += model.getTraining().history.size() * 5 + model.getTraining().practice.size() * 160;
    return bytes;
}

int plusOneMs(int ms) {
    return static_cast<int>(static_cast<unsigned>(ms) + 1u);
}

} // namespace

UserDataController* UserDataController::getInstace() {
    static stage::Immortal<UserDataController> controller;
    return &controller.get();
}

std::string UserDataController::getDefaultPuzzleWin() const {
    return std::string(kDefaultMarkCount, '0');
}

std::string UserDataController::getDefaultUserData() const {
    StringOutput buffer;
    JsonWriter w(buffer);
    w.StartObject();
    writeBool(w, "isSoundFx", true);
    writeBool(w, "isMusic", false);
    writeBool(w, "isVabrate", true);
    writeBool(w, "isFirstOpen", true);
    writeBool(w, "aifirst", false);
    writeNumber(w, "skin", 1);
    writeNumber(w, "LANGUAGE_KEY", LANG_ENGLISH);
    writeBool(w, "LANGUAGE_FROM_SYSTEM", true);
    writeNumber(w, "aiLevel", 0);
    for (const char* key : kMarkKeys)
        writeString(w, key, getDefaultPuzzleWin());
    writeNumber(w, "CURRENT_PUZZLE", 0);
    writeNumber(w, "PUZZLE_THEME_KEY", 1);
    writeNumber(w, "PUZZLE_NUMBERING_KEY", 0);
    writeString(w, "FORGO_STR", "");
    writeString(w, "GAME_STR", "");
    writeString(w, "TWOPLAYER_STR", "");
    writeString(w, "FORGOGAME_STR", "");
    writeBool(w, "DRAG_DROP_KEY", false);
    writeBool(w, "NEXT_PUZZLE_KEY", true);
    writeBool(w, "AUTO_TURN_KEY", false);
    writeBool(w, "SPEECH_KEY", false);
    writeNumber(w, "STRENGTH_KEY", 1);
    writeNumber(w, "GAME_LEVEL_KEY", LEVEL_UNLIMITED);
    writeNumber(w, "WHITE_REMAIN_TIME_KEY", 0);
    writeNumber(w, "BLACK_REMAIN_TIME_KEY", 0);
    w.EndObject();
    return std::move(buffer.text);
}

std::string UserDataController::makeUserData(const UserModel& model) const {
    StringOutput buffer;
    buffer.text.reserve(textBytes(model) + 4096);
    JsonWriter w(buffer);
    w.StartObject();
    writeBool(w, "isSoundFx", model.getIsSoundFx());
    writeBool(w, "isMusic", model.getIsMusic());
    writeBool(w, "isVabrate", model.getIsVibrate());
    writeBool(w, "isFirstOpen", model.getIsFirstOpen());
    writeBool(w, "aifirst", model.getIsAIFirst());
    writeNumber(w, "skin", model.getBoardType());
    writeNumber(w, "LANGUAGE_KEY", model.getLanguage());
    // Written only while the player has not chosen: an older record, which never has it, keeps
    // the language it was saved with.
    if (model.getLanguageFromSystem()) writeBool(w, "LANGUAGE_FROM_SYSTEM", true);
    writeNumber(w, "aiLevel", model.getAILevel());
    std::vector<std::vector<bool>> marks = model.getPuzzles_win();
    marks.resize(kThemeCount);
    for (int n = 0; n < kThemeCount; ++n)
        writeString(w, kMarkKeys[n], markString(marks[n]));
    std::vector<std::vector<bool>> tried = model.getPuzzlesTried();
    tried.resize(kThemeCount);
    for (int n = 0; n < kThemeCount; ++n)
        if (!tried[n].empty()) writeString(w, kTriedKeys[n], markString(tried[n]));
    // Left out while untouched, so a player who never trained keeps the record as it was.
    const std::string training = training::trainingToJson(model.getTraining());
    if (training != training::trainingToJson({})) {
        w.Key(kTrainingKey);
        w.RawValue(training.data(), training.size(), rapidjson::kObjectType);
    }
    writeNumber(w, "CURRENT_PUZZLE", model.getPuzzle());
    writeNumber(w, "PUZZLE_THEME_KEY", model.getPuzzleTheme());
    writeNumber(w, "PUZZLE_NUMBERING_KEY", model.getPuzzleNumbering());
    writeString(w, "FORGO_STR", model.getForgoStr());
    writeString(w, "GAME_STR", model.getGameStr());
    writeString(w, "TWOPLAYER_STR", model.getTwoPlayerStr());
    // Only a game from a set-up position has a start of its own; a record without one (older,
    // or of a standard game) resumes from the standard start.
    if (!model.getGameStartFen().empty()) writeString(w, "GAME_START_FEN", model.getGameStartFen());
    if (!model.getTwoPlayerStartFen().empty())
        writeString(w, "TWOPLAYER_START_FEN", model.getTwoPlayerStartFen());
    writeString(w, "FORGOGAME_STR", model.getForgoGameStr());
    // Only a game with hints has the member; an older record's game had none.
    if (model.getGameHints() > 0) writeNumber(w, "GAME_HINTS_KEY", model.getGameHints());
    writeBool(w, "DRAG_DROP_KEY", model.getIsDrag());
    writeBool(w, "NEXT_PUZZLE_KEY", model.getisNextPuzzle());
    writeBool(w, "AUTO_TURN_KEY", model.getIsAutoTurn());
    writeBool(w, "SPEECH_KEY", model.getIsSpeech());
    writeNumber(w, "STRENGTH_KEY", GameOptions::getInstance()->getStrength());
    writeNumber(w, "GAME_LEVEL_KEY", GameOptions::getInstance()->getGameLevel());
    bool vsComputer = model.getGameMode() == MODE_VS_COMPUTER;
    ChessClock* clock = ChessClock::getInstance();
    // Against the computer the running clock is the truth; one extra ms keeps a flag that has
    // just fallen from reading as "no time saved".
    int white = vsComputer ? plusOneMs(clock->whiteRemainingTime()) : model.getWhiteRemainingTime();
    int black = vsComputer ? plusOneMs(clock->blackRemainingTime()) : model.getBlackRemainingTime();
    writeNumber(w, "WHITE_REMAIN_TIME_KEY", white);
    writeNumber(w, "BLACK_REMAIN_TIME_KEY", black);
    // Only a two players' clock and the times of their game are written: its level plus one
    // (an absent member reads 0, no clock), and the times while they are kept.
    const GAME_LEVEL twoPlayerClock = GameOptions::getInstance()->getTwoPlayerClock();
    if (GameOptions::countsDown(twoPlayerClock))
        writeNumber(w, "TWOPLAYER_CLOCK_KEY", twoPlayerClock + 1);
    if (model.getTwoPlayerWhiteTime() > 0 || model.getTwoPlayerBlackTime() > 0) {
        writeNumber(w, "TWOPLAYER_WHITE_TIME", model.getTwoPlayerWhiteTime());
        writeNumber(w, "TWOPLAYER_BLACK_TIME", model.getTwoPlayerBlackTime());
    }
    w.EndObject();
    return std::move(buffer.text);
}

void UserDataController::parseUserData(UserModel* model, std::string text) const {
    UserRecordReader record(std::move(text));
    model->setIsSoundFx(record.boolean("isSoundFx"));
    model->setIsMusic(record.boolean("isMusic"));
    model->setIsVibrate(record.boolean("isVabrate"));
    model->setIsFirstOpen(record.boolean("isFirstOpen"));
    model->setIsAIFirst(record.boolean("aifirst"));
    // A damaged number must not address marks or puzzles that cannot exist.
    int puzzle = record.number("CURRENT_PUZZLE");
    model->setPuzzle(puzzle < 0 ? 0 : puzzle);
    int theme = record.number("PUZZLE_THEME_KEY");
    model->setPuzzleTheme(theme < 1 || theme > kThemeCount ? 1 : theme);
    // A record from before the numbering follows the first numbers: version 0.
    int numbering = record.number("PUZZLE_NUMBERING_KEY");
    model->setPuzzleNumbering(numbering < 0 ? 0 : numbering);
    model->setBoardType(record.number("skin"));
    model->setAILevel(record.number("aiLevel"));
    model->setLanguage(static_cast<GAME_LANGUAGE>(record.number("LANGUAGE_KEY")));
    model->setLanguageFromSystem(record.boolean("LANGUAGE_FROM_SYSTEM"));
    model->setForgoStr(record.string("FORGO_STR"));
    model->setGameStr(record.string("GAME_STR"));
    model->setTwoPlayerStr(record.string("TWOPLAYER_STR"));
    model->setGameStartFen(record.string("GAME_START_FEN"));
    model->setTwoPlayerStartFen(record.string("TWOPLAYER_START_FEN"));
    model->setForgoGameStr(record.string("FORGOGAME_STR"));
    const int hints = record.number("GAME_HINTS_KEY");
    model->setGameHints(hints < 0 ? 0 : hints);
    model->setIsDrag(record.boolean("DRAG_DROP_KEY"));
    model->setisNextPuzzle(record.boolean("NEXT_PUZZLE_KEY"));
    // Records from before the option have no key: the board then keeps still.
    model->setIsAutoTurn(record.boolean("AUTO_TURN_KEY"));
    // Off in a record from before speech, as for a new player.
    model->setIsSpeech(record.boolean("SPEECH_KEY"));
    std::vector<std::vector<bool>> marks;
    for (const char* key : kMarkKeys)
        marks.push_back(marksFrom(record.string(key)));
    model->setPuzzles_win(marks);
    std::vector<std::vector<bool>> tried;
    for (const char* key : kTriedKeys)
        tried.push_back(marksFrom(record.string(key)));
    model->setPuzzlesTried(tried);
    // A record from before the training has none: the first-run rating and nothing else.
    model->getTraining() = training::trainingFromJson(record.json(kTrainingKey));
    GameOptions* options = GameOptions::getInstance();
    // A beginner rung is stored as the negative number of its place on the level scale
    // (B1 -4 .. B4 -1, written as its unsigned 32-bit bits): a reader that knows only 1..20
    // reads it as out of range and falls back to level 1, as it does for 0 or a damaged value.
    options->setStrength(levels::fromStored(record.number("STRENGTH_KEY")));
    int level = record.number("GAME_LEVEL_KEY");
    bool known = level >= 0 && level < GAME_LEVEL_COUNT;
    options->setGameLevel(known ? static_cast<GAME_LEVEL>(level) : LEVEL_UNLIMITED);
    model->setWhiteRemainingTime(record.number("WHITE_REMAIN_TIME_KEY"));
    model->setBlackRemainingTime(record.number("BLACK_REMAIN_TIME_KEY"));
    // Records from before the two players' clock have none: no clock, as then.
    const int storedClock = record.number("TWOPLAYER_CLOCK_KEY");
    const auto twoPlayerClock = static_cast<GAME_LEVEL>(
        storedClock >= 1 && storedClock <= GAME_LEVEL_COUNT ? storedClock - 1 : LEVEL_UNLIMITED);
    options->setTwoPlayerClock(GameOptions::countsDown(twoPlayerClock) ? twoPlayerClock
                                                                       : LEVEL_UNLIMITED);
    model->setTwoPlayerTimes(std::max(0, record.number("TWOPLAYER_WHITE_TIME")),
                             std::max(0, record.number("TWOPLAYER_BLACK_TIME")));
}

void UserDataController::loadUserLastGame(UserModel* model) const {
    stage::UserDefault* store = stage::UserDefault::getInstance();
    std::optional<std::size_t> size = store->getSizeForKey(kStoreKey);
    std::string text;
    if (size && *size > kMaxRecordBytes)
        setAsideOversizedRecord(*size);
    else
        text = store->getStringForKey(kStoreKey, "");
    if (text.empty()) text = getDefaultUserData();
    parseUserData(model, std::move(text));
}

void UserDataController::saveUserGame(UserModel* model) const {
    stage::UserDefault* store = stage::UserDefault::getInstance();
    // A record over the limit that could not be set aside is never saved over.
    std::optional<std::size_t> storedSize = store->getSizeForKey(kStoreKey);
    if (storedSize && *storedSize > kMaxRecordBytes) return;
    std::string text = makeUserData(*model);
    if (text.size() > kMaxRecordBytes) {
        // The last record that fitted stays stored.
        std::fprintf(stderr,
                     "UserData: the record (%zu bytes) is over the %zu-byte limit; not saved\n",
                     text.size(), kMaxRecordBytes);
        notice_ = kTooLargeToSave;
        return;
    }
    store->setStringForKey(kStoreKey, std::move(text));
}

// The record is written whole to a file of its own in the data folder and only then dropped
// from the store, so the player's data is never lost, only no longer loaded.
void UserDataController::setAsideOversizedRecord(std::size_t size) const {
    stage::UserDefault* store = stage::UserDefault::getInstance();
    const std::string& storePath = store->getFilePath();
    const std::string folder = storePath.substr(0, storePath.find_last_of('/') + 1);
    const std::string path =
        folder + "SAVE_DATA-too-large-" + std::to_string(std::time(nullptr)) + ".json";
    notice_ = kTooLargeToLoad;
    if (folder.empty() || !store->copyValueToFile(kStoreKey, path)) {
        // Left where it is: the game starts afresh this run but never saves over it.
        std::fprintf(stderr,
                     "UserData: the record (%zu bytes) is over the %zu-byte limit and "
                     "cannot be set aside; it is kept in the store, not loaded\n",
                     size, kMaxRecordBytes);
        return;
    }
    store->deleteValueForKey(kStoreKey);
    std::fprintf(stderr,
                 "UserData: the record (%zu bytes) is over the %zu-byte limit; set aside "
                 "whole in %s and the game starts afresh\n",
                 size, kMaxRecordBytes, path.c_str());
}

const char* UserDataController::takeNotice() const {
    const char* notice = notice_;
    notice_ = nullptr;
    return notice;
}
