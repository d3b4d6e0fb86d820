#include "puzzledb/InterfaceTexts.h"

#include "stage/Immortal.h"

InterfaceTexts* InterfaceTexts::getInstance() {
    static stage::Immortal<InterfaceTexts> texts;
    return &texts.get();
}

std::string InterfaceTexts::textOf(const std::string& key) {
    return texts_[key];
}

void InterfaceTexts::insert(const std::string& key, const std::string& text) {
    texts_[key] = text;
}

std::string InterfaceTexts::changeLanguage(const std::string& text, GAME_LANGUAGE target) {
    if (target == LANG_VIETNAMESE) return textOf(text);
    for (const auto& [key, vietnamese] : texts_)
        if (vietnamese == text) return key;
    return "";
}
