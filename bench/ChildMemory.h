#pragma once
// Memory figures read from /proc: this process's, and those of the programs a benchmark starts
// (the engine).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace benchmemory {

// Starts this process's resident-set peak (VmHWM) again from its current size.
inline void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A field of this process's status ("VmRSS:", "VmHWM:"), in MiB; 0 when absent.
inline double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        double kib = 0;
        if (key == field && status >> kib) return kib / 1024;
    }
    return 0;
}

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
