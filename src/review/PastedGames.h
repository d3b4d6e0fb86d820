#pragma once
#include <cstddef>
#include <string>

namespace review {

// No more of a pasted text is read as games: the game files' own read limit.
std::size_t maxPastedBytes();

// Opens the games of a PGN text the player pasted: the text is kept first as a new file of the
// games folder ("2024-05-01_15-30-12_pasted.pgn"), then one game opens in its review and several
// in the list of the file's games, above the running screen. False with the interface text that
// says why (no game, too big) when nothing opens; a folder that cannot be written still shows the
// game, kept in no file. Main thread.
bool openPastedGames(const std::string& text, std::string& problem);

} // namespace review
