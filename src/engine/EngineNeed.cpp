#include "engine/EngineNeed.h"

namespace engine {

std::vector<std::string> optionLines(const EngineNeed& need) {
    const auto line = [](const char* name, int value) {
        return std::string("setoption name ") + name + " value " + std::to_string(value);
    };
    return {line("Threads", need.threads), line("Hash", need.hashMb), line("MultiPV", need.multiPv),
            line("Skill Level", need.skill)};
}

} // namespace engine
