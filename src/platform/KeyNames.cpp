#include "platform/KeyNames.h"

#include <map>

namespace platform {

std::optional<stage::KeyPress> keyPressNamed(const std::string& name) {
    using stage::KeyCode;
    static const std::map<std::string, KeyCode> plain = {
        {"tab", KeyCode::TAB},       {"enter", KeyCode::ENTER},
        {"space", KeyCode::SPACE},   {"up", KeyCode::UP},
        {"down", KeyCode::DOWN},     {"left", KeyCode::LEFT},
        {"right", KeyCode::RIGHT},   {"backspace", KeyCode::BACKSPACE},
        {"delete", KeyCode::DELETE}, {"home", KeyCode::HOME},
        {"end", KeyCode::END},       {"escape", KeyCode::BACK},
    };
    stage::KeyPress key;
    std::string rest = name;
    for (;;) {
        if (rest.rfind("shift-", 0) == 0) {
            key.shift = true;
            rest = rest.substr(6);
        } else if (rest.rfind("ctrl-", 0) == 0) {
            key.ctrl = true;
            rest = rest.substr(5);
        } else if (rest.rfind("alt-", 0) == 0) {
            key.alt = true;
            rest = rest.substr(4);
        } else {
            break;
        }
    }
    if (auto it = plain.find(rest); it != plain.end()) {
        key.code = it->second;
        return key;
    }
    bool letterOrDigit = rest.size() == 1 &&
                         ((rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= '0' && rest[0] <= '9'));
    if (!letterOrDigit || !(key.ctrl || key.alt)) return std::nullopt;
    key.code = KeyCode::CHARACTER;
    key.character = rest[0];
    return key;
}

} // namespace platform
