#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Checks for the parts of command lines sent to the engine, so that a line break or foreign
// text never reaches it. Pure functions, any thread.

// Only FEN characters (pieces, digits, '/', '-', side and square letters, spaces).
bool isFenText(std::string_view text);
// Letters, digits, spaces and "_-." only, not empty: an option name or value.
bool isOptionText(std::string_view text);
// The arguments of "go": known words, unsigned numbers ("1250.000000" too) and, after
// searchmoves, moves.
bool isGoArguments(std::string_view text);
// The slowest engine a node budget is timed for: a phone's single core searches ten times
// faster, an emulated one still several times.
constexpr double SLOWEST_NODES_PER_SECOND = 10000;
// The longest a search with these checked "go" arguments may think by its own limits: its
// "movetime", else the larger of its clocks, or its "nodes" at the slowest engine speed when
// that comes first; nullopt when it has no such limit (depth, mate, infinite, ponder).
std::optional<std::chrono::milliseconds> searchTimeLimit(std::string_view goArguments);
// "infinite" or "ponder": the search goes on until it is stopped.
bool isEndlessSearch(std::string_view goArguments);

// "position startpos|fen FEN [moves M...]" from checked parts; nullopt when a part fails.
// fen "startpos" means the start position. The FEN and moves are checked for shape only.
std::optional<std::string> positionCommand(std::string_view fen,
                                           const std::vector<std::string>& moves);

} // namespace engine
