#pragma once
#include <cstddef>
#include <string>

class UserModel;

// Turns the persistent part of the user model into one compact JSON document and back; the
// document lives in the key-value store under "SAVE_DATA". Singleton; main thread only.
class UserDataController {
public:
    static UserDataController* getInstace();

    UserDataController() = default;
    virtual ~UserDataController() = default;
    virtual int getLevelCount() const { return levelCount; }
    virtual void setLevelCount(int v) { levelCount = v; }

    // The first-run document: every member with its first-run value.
    std::string getDefaultUserData() const;
    // 500 "0" characters: the marks of a theme with nothing solved.
    std::string getDefaultPuzzleWin() const;
    // Applies one document to the model and the game options. Text that is not a JSON object,
    // and members of the wrong type, read as absent: false, 0 or "".
    void parseUserData(UserModel* model, std::string text) const;
    // Reads the stored document (the first-run one when none is stored) and applies it. A
    // document over kMaxRecordBytes is not read: it is set aside whole in a file of the data
    // folder and the first-run document applied, and takeNotice then tells the player.
    void loadUserLastGame(UserModel* model) const;
    // Writes the model's document to the store, replacing the previous one; a document over
    // kMaxRecordBytes is not written (the previous one stays) and takeNotice tells the player.
    void saveUserGame(UserModel* model) const;
    // The document saveUserGame stores for the model at this instant.
    std::string makeUserData(const UserModel& model) const;

    // The interface text (English key) of what happened to the record since the last call, or
    // nullptr.
    const char* takeNotice() const;

    static constexpr const char* kStoreKey = "SAVE_DATA";
    // Far above any real record (saved games and puzzle marks take kilobytes), and small enough
    // to read on a phone.
    static constexpr std::size_t kMaxRecordBytes = 8u << 20;
    static constexpr const char* kTooLargeToLoad =
        "Your saved progress was too large to open. It is kept whole in the data folder "
        "(SAVE_DATA-too-large) and the game starts afresh.";
    static constexpr const char* kTooLargeToSave =
        "Progress is too large to save; the last saved progress is kept.";

private:
    void setAsideOversizedRecord(std::size_t size) const;

    int levelCount = 0;
    mutable const char* notice_ = nullptr;
};
