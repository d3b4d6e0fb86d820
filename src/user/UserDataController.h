#pragma once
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
    void parseUserData(UserModel* model, const std::string& text) const;
    // Reads the stored document (the first-run one when none is stored) and applies it.
    void loadUserLastGame(UserModel* model) const;
    // Writes the model's document to the store, replacing the previous one.
    void saveUserGame(UserModel* model) const;
    // The document saveUserGame stores for the model at this instant.
    std::string makeUserData(const UserModel& model) const;

    static constexpr const char* kStoreKey = "SAVE_DATA";

private:
    int levelCount = 0;
};
