#pragma once
#include <string>

// Whether the side that is not to move in `fen` has its king attacked: such a position could
// never arise in a game. Answered on a scratch rules board that talks to no engine and is gone
// when the call returns. Main thread.
bool isSideNotToMoveInCheck(const std::string& fen);
