#pragma once

// The calls the host activity makes into the game. Each makes sure the user model exists
// (creating and loading it on first use) and writes one field; they may come from the host's
// own thread and take no locks. On a phone build the JNI exports forward to these.
namespace host {

// The host's language choice at first start: 1 selects Vietnamese and saves at once, any other
// code selects English without saving. Ignored once the first start is over.
void setLanguage(int code);
void syncInlineAd(int value);
void syncReviewAd(bool value);

} // namespace host
