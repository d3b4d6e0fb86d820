#include "web/BrowserLanguage.h"

#include <cstdlib>
#include <emscripten.h>
#include <string>

namespace web {

void useBrowserLanguages() {
    char list[512] = {};
    EM_ASM({ stringToUTF8(chessPage.locales(), $0, $1); }, list, sizeof list);
    const std::string locales = list;
    if (locales.empty()) return;
    const std::string first = locales.substr(0, locales.find(':'));
    setenv("LANG", (first + ".UTF-8").c_str(), 1);
    setenv("LANGUAGE", locales.c_str(), 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
}

} // namespace web
