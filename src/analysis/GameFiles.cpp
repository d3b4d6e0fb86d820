#include "analysis/GameFiles.h"

#include "stage/FileUtils.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <regex>

namespace analysis {

std::string gamesFolder() {
    const std::string data = stage::FileUtils::getInstance()->getWritablePath();
    return data.empty() ? std::string() : data + "games/";
}

std::string momentName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

std::optional<OwnGameName> ownGameName(const std::string& fileName) {
    static const std::regex pattern(
        R"((\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2})_(computer|two-players|review|pasted|analysis)(_(\d{1,6}))?\.pgn)");
    std::smatch match;
    if (!std::regex_match(fileName, match, pattern)) return std::nullopt;
    return OwnGameName{match[1].str(), match[2].str(),
                       match[4].matched ? std::stoi(match[4].str()) : 1};
}

bool isOwnGameFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string folder = gamesFolder();
    if (folder.empty()) return false;
    std::error_code error;
    const fs::path file = fs::weakly_canonical(path, error);
    if (error) return false;
    const fs::path games = fs::weakly_canonical(fs::path(folder).parent_path(), error);
    if (error || file.parent_path() != games) return false;
    return ownGameName(file.filename().string()).has_value();
}

} // namespace analysis
