#pragma once
// Starts a Stockfish process for puzzle work; null when it cannot be started or does not answer.
#include <memory>
#include <string>

#include "puzzle/gen/ProbeEngine.h"

namespace puzzlegen {

// The engine executable: `requested` when given, else Stockfish's usual Debian place.
std::string enginePath(const std::string& requested);
std::unique_ptr<ProbeEngine> launchProbeEngine(const std::string& path, int hashMb);

}  // namespace puzzlegen
