#include "engine/ChildSpawner.h"

#include "stage/Immortal.h"

namespace engine {

// A page runs no programs: its engine is a Web Worker (web/WorkerChannel). Nothing here starts
// a thread either, so a browser's thread pool keeps its workers for the game.
ChildSpawner* ChildSpawner::getInstance() {
    static stage::Immortal<ChildSpawner> spawner;
    return &spawner.get();
}

ChildSpawner::ChildSpawner() = default;

void ChildSpawner::serve() {}

pid_t ChildSpawner::spawn(const std::string& program, const std::vector<std::string>&, int,
                          std::string& error) {
    error = "a browser cannot run " + program;
    return -1;
}

} // namespace engine
