#pragma once

namespace web {

// The browser's languages, in the player's order, as the locale variables the desktop reads:
// LANG the first, LANGUAGE the whole list. The first start then takes the first of them the game
// speaks, as it follows a desktop's LANG and LANGUAGE, until the player picks one in the
// settings. Main thread, before the app starts.
void useBrowserLanguages();

} // namespace web
