#pragma once
// The program picks its first language from the locale, so a test that starts it sets one
// (English) whatever the locale of the machine running the tests.
#include <cstdlib>
#include <initializer_list>

namespace testsupport {

// A shell command prefix that runs the command after it in the English locale.
inline constexpr const char* ENGLISH_LOCALE =
    "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 ";

// The same for this process (a forked child before it starts the program).
inline void useEnglishLocale() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
}

} // namespace testsupport
