#include "stage/backend/FontCache.h"

#include "stage/FileUtils.h"
#include "stage/Immortal.h"

#include <algorithm>
#include <cstdio>

namespace stage {

FontCache& FontCache::instance() {
    static Immortal<FontCache> cache; // fonts stay open to the end of the run
    return cache.get();
}

TTF_Font* FontCache::get(const std::string& fontFile, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 2000);
    auto key = std::make_tuple(fontFile, pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfReady_ && TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (reported_.insert("").second)
            std::fprintf(stderr, "stage: cannot start font rendering: %s\n", TTF_GetError());
        return nullptr;
    }
    ttfReady_ = true;
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (reported_.insert(fontFile).second)
            std::fprintf(stderr, "stage: cannot open font \"%s\": %s\n", fontFile.c_str(),
                         path.empty() ? "file not found" : TTF_GetError());
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
}

} // namespace stage
