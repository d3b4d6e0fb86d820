#pragma once

// The languages of the interface's texts, as the user record keeps them and the translations of
// the puzzle database hold them. The values are stored, so they never change.
enum GAME_LANGUAGE : int { LANG_ENGLISH = 0, LANG_VIETNAMESE = 1 };
