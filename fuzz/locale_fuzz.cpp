// The locale variables the first language is read from: the input's NUL-separated pieces are
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG (a missing piece is an unset variable).
#include "FuzzInput.h"

#include "platform/SystemLanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> values = fuzz::pieces(fuzz::text(data, size), '\0');
    const char* variables[4] = {};
    for (std::size_t i = 0; i < values.size() && i < 4; ++i)
        variables[i] = values[i].c_str();
    const GAME_LANGUAGE language =
        platform::languageFromLocale({variables[0], variables[1], variables[2], variables[3]});
    fuzz::require(language == LANG_ENGLISH || language == LANG_VIETNAMESE, "one of our languages");
    return 0;
}
