#pragma once

// The calls the host activity makes into the game. Each makes sure the user model exists
// (creating and loading it on first use) and writes one field; they may come from the host's
// own thread and take no locks. On a phone build the JNI exports forward to these.
namespace host {

// The system's language, at every start until the player picks one in the settings: 1 selects
// Vietnamese and saves at once, any other code English, saved when the language changes.
void setLanguage(int code);
void syncInlineAd(int value);
void syncReviewAd(bool value);

} // namespace host
