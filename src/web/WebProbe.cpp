// What the page's tests ask the running game, one query a call (the headless scripts' view of
// the game, without their frame stepping: the browser runs the frames). Main thread only.
#include "platform/StageScriptTarget.h"
#include "stage/Director.h"

#include <cstdio>
#include <emscripten.h>
#include <string>

namespace {

std::string point(const std::optional<platform::DesignPoint>& at) {
    if (!at) return {};
    // Frame pixels, origin top left: the page turns them into CSS pixels.
    const stage::Vec2 frame = stage::Director::getInstance()->designToFrame({at->x, at->y});
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(frame.x),
                  static_cast<double>(frame.y));
    return text;
}

// "scene", "idle", "busy", "dump", "clipboard", "text TEXT", "square e2".
std::string answer(const std::string& query) {
    platform::StageScriptTarget target;
    const std::size_t space = query.find(' ');
    const std::string word = query.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : query.substr(space + 1);
    if (word == "scene") return target.sceneName();
    if (word == "idle") return target.isIdle() ? "1" : "0";
    if (word == "busy") return target.busyReason();
    if (word == "dump") return target.dump();
    if (word == "clipboard") return target.clipboardText();
    if (word == "text") return point(target.findText(rest));
    if (word == "square") {
        std::string error;
        return point(target.squareCenter(rest, &error));
    }
    return "error: unknown query " + word;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* chess_probe(const char* query) {
    static std::string last;
    last = answer(query ? query : "");
    return last.c_str();
}
