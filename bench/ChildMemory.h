#pragma once
// The memory of the programs a benchmark starts (the engine), read from /proc.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace benchmemory {

// The largest resident-set peak (VmHWM) among this process's children, in MiB; 0 when none runs.
inline double childrenPeakMiB() {
    const std::string self = std::to_string(getpid());
    double peak = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state, parent;
        if (!(stat >> pid >> name >> state >> parent) || parent != self) continue;
        std::ifstream status(entry.path() / "status");
        for (std::string key; status >> key;) {
            double kib = 0;
            if (key == "VmHWM:" && status >> kib) peak = std::max(peak, kib / 1024);
        }
    }
    return peak;
}

} // namespace benchmemory
