#include "puzzle/gen/EngineLaunch.h"

#include <unistd.h>

#include "puzzle/gen/ChildTransport.h"

namespace puzzlegen {

std::string enginePath(const std::string& requested) {
    if (!requested.empty()) return requested;
    return access("/usr/games/stockfish", X_OK) == 0 ? "/usr/games/stockfish" : "/usr/bin/stockfish";
}

std::unique_ptr<ProbeEngine> launchProbeEngine(const std::string& path, int hashMb) {
    if (access(path.c_str(), X_OK) != 0) return nullptr;
    auto transport = std::make_unique<ChildTransport>(path);
    if (!transport->running()) return nullptr;
    auto engine = std::make_unique<ProbeEngine>(std::move(transport));
    if (!engine->start(hashMb)) return nullptr;
    return engine;
}

}  // namespace puzzlegen
