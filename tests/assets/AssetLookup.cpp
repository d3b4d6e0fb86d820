#include "AssetLookup.h"

#include <cctype>

namespace assetcheck {

const std::vector<std::string>& lookupFolders() {
    static const std::vector<std::string> folders = {
        "image",    "image/piece_2", "image/piece_3", "image/board",
        "image/ui", "image/effect",  "sounds",        "fonts"};
    return folders;
}

std::optional<std::filesystem::path> resolveAsset(const std::filesystem::path& root,
                                                  std::string_view name) {
    std::vector<std::filesystem::path> candidates;
    for (const auto& folder : lookupFolders())
        candidates.push_back(root / folder / name);
    candidates.push_back(root / name);
    for (const auto& path : candidates) {
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return std::nullopt;
}

bool isAssetName(std::string_view literal) {
    static const std::string_view endings[] = {".png", ".jpg", ".mp3", ".ttf"};
    bool known = false;
    for (auto e : endings) {
        known =
            known || (literal.size() > e.size() && literal.substr(literal.size() - e.size()) == e);
    }
    if (!known) return false;
    for (char c : literal) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && c != '-' && c != '/' && c != '.') return false;
    }
    auto slash = literal.rfind('/');
    auto stem = slash == std::string_view::npos ? literal : literal.substr(slash + 1);
    return std::isalpha(static_cast<unsigned char>(stem.front())) != 0;
}

} // namespace assetcheck
