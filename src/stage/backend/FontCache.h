#pragma once
#include <SDL_ttf.h>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace stage {

// Open TTF fonts by (resolved file, pixel size, bold), kept for the run. Reports a font that
// cannot be opened once per file on stderr. Main thread only.
class FontCache {
public:
    static FontCache& instance();
    // Null when the font cannot be found or opened.
    TTF_Font* get(const std::string& fontFile, int pixelSize, bool bold);
    void clear();

private:
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    bool ttfReady_ = false;
};

} // namespace stage
