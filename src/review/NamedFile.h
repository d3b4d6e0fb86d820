#pragma once
#include <string>

namespace review {

// Shows a file the player named (the desktop's "open with", `chess FILE`) in place of the menu:
// a PGN file's games above the menu, its one game's review at once; a FEN file's position as the
// start of a game against the computer on the game set-up screen. A file that cannot be opened,
// or a FEN that is not a legal position, leaves the menu on screen with a note that says so. The
// file itself is only read. Main thread.
void showNamedFile(const std::string& path);

// A FEN or EPD file (by its name), as opposed to a PGN.
bool isPositionFile(const std::string& path);

} // namespace review
