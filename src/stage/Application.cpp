/*
 * Checks a URL's scheme, length and characters, then passes it to the desktop's launcher or,
 * headless, just records it.
 */
#include "stage/Application.h"

#include "stage/Director.h"
#include "stage/Immortal.h"

#include "stage/backend/UrlLauncher.h"

#include <cstdio>

namespace stage {

Application* Application::getInstance() {
    static Immortal<Application> app;
    return &app.get();
}

bool Application::isOpenableURL(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    // Holds the length of the matched prefix, 0 for none. A bare https prefix has 8 characters, no
    // more than scheme, and is refused.
    size_t scheme = starts("https://") ? 8 : starts("http://") ? 7 : 0;
    if (scheme == 0 || url.size() <= scheme || url.size() > 2048) return false;
    // Only printable ASCII without spaces or quotes: nothing a launcher could read as an option.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return true;
}

bool Application::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        std::fprintf(stderr, "stage: refused to open \"%s\": not an http(s) URL\n", url.c_str());
        return false;
    }
    // Recorded before the launch, so it names the last accepted URL even if launching fails.
    lastUrl_ = url;
    if (Director::getInstance()->isHeadless()) return true;
    return launchUrl(url);
}

} // namespace stage
