#pragma once
#include "match/GameTypes.h"
#include "puzzledb/Language.h"

// The interface language the desktop asks for, read from the locale variables as gettext reads
// them: LANGUAGE's list first (unless the locale is C or POSIX), then LC_ALL, LC_MESSAGES and
// LANG, the first that is set; an empty variable counts as unset. Vietnamese when that asks for
// Vietnamese, English for anything else.
namespace platform {

struct LocaleVariables {
    const char* language = nullptr;   // LANGUAGE, a list such as "vi:en"
    const char* lcAll = nullptr;      // LC_ALL
    const char* lcMessages = nullptr; // LC_MESSAGES
    const char* lang = nullptr;       // LANG
};

GAME_LANGUAGE languageFromLocale(const LocaleVariables& variables);

// The same for this process's environment.
GAME_LANGUAGE systemLanguage();

} // namespace platform
