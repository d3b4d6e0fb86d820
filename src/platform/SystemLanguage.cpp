#include "platform/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

bool isSet(const char* value) {
    return value && *value;
}

// "vi_VN.UTF-8", "vi@latin" and "vi" all name the language "vi".
std::string_view languageCode(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool isPlainC(std::string_view locale) {
    return locale == "POSIX" || languageCode(locale) == "C";
}

// The first entry of a "vi:en" list that is one of ours; empty when none is.
std::string_view firstKnown(std::string_view list) {
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view code = languageCode(list.substr(0, colon));
        if (code == "vi" || code == "en") return code;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return {};
}

} // namespace

GAME_LANGUAGE languageFromLocale(const LocaleVariables& variables) {
    std::string_view locale;
    for (const char* value : {variables.lcAll, variables.lcMessages, variables.lang})
        if (isSet(value)) {
            locale = value;
            break;
        }
    std::string_view code = languageCode(locale);
    if (isSet(variables.language) && !locale.empty() && !isPlainC(locale))
        if (std::string_view listed = firstKnown(variables.language); !listed.empty())
            code = listed;
    return code == "vi" ? LANG_VIETNAMESE : LANG_ENGLISH;
}

GAME_LANGUAGE systemLanguage() {
    return languageFromLocale({std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                               std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

} // namespace platform
