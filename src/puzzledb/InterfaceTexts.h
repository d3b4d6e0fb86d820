#pragma once
#include "puzzledb/Language.h"

#include <map>
#include <string>

// The interface's texts in Vietnamese, keyed by their English, as the puzzle database's language
// table holds them (SQLiteHelper::readTexts fills them). The game uses getInstance(); tests may
// build their own. Main thread only.
class InterfaceTexts {
public:
    // The texts the screens show; filled once at start.
    static InterfaceTexts* getInstance();

    // The Vietnamese text of an English key; "" (and the key inserted) when it has none.
    std::string textOf(const std::string& key);
    // Sets the text of a key; a later row of the table overwrites an earlier one.
    void insert(const std::string& key, const std::string& text);
    // A text in one language turned into the other: Vietnamese by key lookup, English by the
    // first key (in key order) whose text equals `text`.
    std::string changeLanguage(const std::string& text, GAME_LANGUAGE target);

private:
    std::map<std::string, std::string> texts_;
};
