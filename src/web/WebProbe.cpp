// What the page's tests ask the running game, one query a call: the headless scripts' commands,
// parsed by the same parser, with the browser doing the input (real touch events, the history's
// back, the clipboard) and the frames. Main thread only.
#include "platform/ScriptCommand.h"
#include "platform/StageScriptTarget.h"
#include "stage/Director.h"
#include "stage/FileWriter.h"
#include "stage/UserDefault.h"

#include <cstdio>
#include <emscripten.h>
#include <string>

namespace {

// Frame pixels, origin top left: the page turns them into CSS pixels.
std::string framePoint(platform::DesignPoint at) {
    const stage::Vec2 frame = stage::Director::getInstance()->designToFrame({at.x, at.y});
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(frame.x),
                  static_cast<double>(frame.y));
    return text;
}

std::string seconds(const char* verb, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g", verb, value);
    return text;
}

std::string touch(const char* verb, const std::optional<platform::DesignPoint>& at,
                  const std::string& missing) {
    return at ? std::string(verb) + " " + framePoint(*at) : "error: " + missing;
}

// One script command as the page carries it out: "tap X Y" (frame pixels), "down/move/up X Y",
// "back", "key NAME", "type TEXT", "tab-to TEXT", "wait S", "idle S", "shot FILE", "dump FILE",
// "print TEXT", "clip TEXT", "resize W H", "kill"; "ok" for a check that held, "error: REASON"
// for one that did not.
std::string step(const platform::ScriptCommand& command) {
    using platform::ScriptVerb;
    platform::StageScriptTarget target;
    const platform::DesignPoint at{command.x, command.y};
    switch (command.verb) {
    case ScriptVerb::Tap:
        return touch("tap", at, {});
    case ScriptVerb::Down:
        return touch("down", at, {});
    case ScriptVerb::Move:
        return touch("move", at, {});
    case ScriptVerb::Up:
        return touch("up", at, {});
    case ScriptVerb::TapSquare: {
        std::string error;
        const auto centre = target.squareCenter(command.text, &error);
        return touch("tap", centre, error.empty() ? "no board" : error);
    }
    case ScriptVerb::TapText:
        return touch("tap", target.findText(command.text), "no visible text " + command.text);
    case ScriptVerb::KeyBack:
        return "back";
    case ScriptVerb::Key:
        return "key " + command.text;
    case ScriptVerb::Type:
        return "type " + command.text;
    case ScriptVerb::TabTo:
        return "tab-to " + command.text;
    case ScriptVerb::Wait:
        return seconds("wait", command.seconds);
    case ScriptVerb::Idle:
        return seconds("idle", command.seconds);
    case ScriptVerb::Shot:
        return "shot " + command.text;
    case ScriptVerb::Dump:
        return "dump " + command.text;
    case ScriptVerb::ExpectText:
        return target.findText(command.text) ? "ok" : "error: no visible text " + command.text;
    case ScriptVerb::ExpectScene: {
        const std::string running = target.sceneName();
        return running == command.text
                   ? "ok"
                   : "error: the running scene is " + running + ", not " + command.text;
    }
    case ScriptVerb::Resize:
        return "resize " + std::to_string(command.width) + " " + std::to_string(command.height);
    case ScriptVerb::Clipboard:
        return "print " + target.clipboardText();
    case ScriptVerb::SetClipboard:
        return "clip " + command.text;
    case ScriptVerb::Kill:
        return "kill";
    }
    return "error: unsupported command";
}

std::string answer(const std::string& query) {
    platform::StageScriptTarget target;
    const std::size_t space = query.find(' ');
    const std::string word = query.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : query.substr(space + 1);
    if (word == "scene") return target.sceneName();
    if (word == "idle") return target.isIdle() ? "1" : "0";
    if (word == "busy") return target.busyReason();
    if (word == "ended") return target.hasEnded() ? "1" : "0";
    // Everything the game saved is in the page's files (the page then writes them back).
    if (word == "saved")
        return stage::UserDefault::getInstance()->idle() && stage::FileWriter::getInstance()->idle()
                   ? "1"
                   : "0";
    if (word == "dump") return target.dump();
    if (word == "clipboard") return target.clipboardText();
    if (word == "focus-shows") return target.focusShows(rest) ? "1" : "0";
    if (word == "focus-count") return std::to_string(target.focusCount());
    if (word == "text") {
        const auto at = target.findText(rest);
        return at ? framePoint(*at) : "";
    }
    if (word == "square") {
        std::string error;
        const auto at = target.squareCenter(rest, &error);
        return at ? framePoint(*at) : "";
    }
    if (word == "script") {
        const platform::ScriptLine line = platform::parseScriptLine(rest);
        if (line.isEmpty()) return "";
        return line.command ? step(*line.command) : "error: " + line.error;
    }
    return "error: unknown query " + word;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* chess_probe(const char* query) {
    static std::string last;
    last = answer(query ? query : "");
    return last.c_str();
}
