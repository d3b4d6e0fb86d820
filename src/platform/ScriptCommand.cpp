#include "platform/ScriptCommand.h"

#include "platform/HostOptions.h"
#include "platform/KeyNames.h"
#include "platform/ScriptLineReader.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace platform {
namespace {

constexpr double kDefaultIdleSeconds = 30;
constexpr double kMaxSeconds = 24 * 3600;
constexpr const char* kSpaces = " \t\r\n";

std::string trimRight(const std::string& text) {
    auto end = text.find_last_not_of(kSpaces);
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

std::optional<double> parseNumber(const std::string& word) {
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

ScriptCommand commandOf(ScriptVerb verb) {
    ScriptCommand command;
    command.verb = verb;
    return command;
}

ScriptLine fail(std::string reason) {
    return {std::nullopt, std::move(reason)};
}
ScriptLine success(ScriptCommand command) {
    return {std::move(command), {}};
}

ScriptLine parsePoint(ScriptVerb verb, const std::string& name, const std::string& rest) {
    auto args = words(rest);
    std::optional<double> x, y;
    if (args.size() == 2) x = parseNumber(args[0]), y = parseNumber(args[1]);
    if (!x || !y) return fail(name + " expects two numbers X Y");
    ScriptCommand command = commandOf(verb);
    command.x = static_cast<float>(*x);
    command.y = static_cast<float>(*y);
    return success(command);
}

ScriptLine parseSeconds(ScriptVerb verb, const std::string& name, const std::string& rest,
                        std::optional<double> fallback) {
    auto args = words(rest);
    std::optional<double> seconds = fallback;
    if (args.size() == 1)
        seconds = parseNumber(args[0]);
    else if (!args.empty())
        seconds.reset();
    if (!seconds || *seconds < 0 || *seconds > kMaxSeconds)
        return fail(name + " expects a number of seconds from 0 to 86400");
    ScriptCommand command = commandOf(verb);
    command.seconds = *seconds;
    return success(command);
}

ScriptLine parseText(ScriptVerb verb, const std::string& name, const std::string& rest,
                     bool optional) {
    if (rest.empty()) {
        if (optional) return success(commandOf(verb));
        return fail(name + " expects a text");
    }
    std::string error;
    auto text = decodeScriptText(rest, &error);
    if (!text) return fail(name + ": " + error);
    if (text->empty() && !optional) return fail(name + " expects a text");
    ScriptCommand command = commandOf(verb);
    command.text = *text;
    return success(command);
}

ScriptLine parseSquare(const std::string& rest) {
    auto args = words(rest);
    bool valid = args.size() == 1 && args[0].size() == 2 && args[0][0] >= 'a' &&
                 args[0][0] <= 'h' && args[0][1] >= '1' && args[0][1] <= '8';
    if (!valid) return fail("tap-square expects a square from a1 to h8");
    ScriptCommand command = commandOf(ScriptVerb::TapSquare);
    command.text = args[0];
    return success(command);
}

ScriptLine parseShot(const std::string& rest) {
    ScriptLine line = parseText(ScriptVerb::Shot, "shot", rest, false);
    const std::string& path = line.command ? line.command->text : std::string();
    bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (line.command && !png) return fail("shot expects a file name ending in .png");
    return line;
}

ScriptLine parseSceneName(const std::string& rest) {
    auto args = words(rest);
    if (args.size() != 1) return fail("expect-scene expects one class name");
    ScriptCommand command = commandOf(ScriptVerb::ExpectScene);
    command.text = args[0];
    return success(command);
}

ScriptLine parseResize(const std::string& rest) {
    auto args = words(rest);
    auto size = args.size() == 1 ? parsePixelSize(args[0]) : std::nullopt;
    if (!size) return fail("resize expects a size WxH");
    ScriptCommand command = commandOf(ScriptVerb::Resize);
    command.width = size->width;
    command.height = size->height;
    return success(command);
}

ScriptLine parseNoArguments(ScriptVerb verb, const std::string& name, const std::string& rest) {
    if (!rest.empty()) return fail(name + " takes no arguments");
    return success(commandOf(verb));
}

// "key back" is the back key's release alone, as a phone's host gives it; other keys go down
// and up.
ScriptLine parseKey(const std::string& rest) {
    auto args = words(rest);
    if (args == std::vector<std::string>{"back"}) return success(commandOf(ScriptVerb::KeyBack));
    if (args.size() != 1 || !keyPressNamed(args[0]))
        return fail("key expects back, tab, shift-tab, enter, space, up, down, left, right, "
                    "backspace, delete, home, end, escape or ctrl-LETTER");
    ScriptCommand command = commandOf(ScriptVerb::Key);
    command.text = args[0];
    return success(command);
}

using Parser = ScriptLine (*)(const std::string& rest);

const std::map<std::string, Parser>& parsers() {
    static const std::map<std::string, Parser> table = {
        {"tap", [](const std::string& r) { return parsePoint(ScriptVerb::Tap, "tap", r); }},
        {"down", [](const std::string& r) { return parsePoint(ScriptVerb::Down, "down", r); }},
        {"move", [](const std::string& r) { return parsePoint(ScriptVerb::Move, "move", r); }},
        {"up", [](const std::string& r) { return parsePoint(ScriptVerb::Up, "up", r); }},
        {"tap-square", parseSquare},
        {"tap-text",
         [](const std::string& r) { return parseText(ScriptVerb::TapText, "tap-text", r, false); }},
        {"key", parseKey},
        {"type",
         [](const std::string& r) { return parseText(ScriptVerb::Type, "type", r, false); }},
        {"tab-to",
         [](const std::string& r) { return parseText(ScriptVerb::TabTo, "tab-to", r, false); }},
        {"wait",
         [](const std::string& r) {
             return parseSeconds(ScriptVerb::Wait, "wait", r, std::nullopt);
         }},
        {"idle",
         [](const std::string& r) {
             return parseSeconds(ScriptVerb::Idle, "idle", r, kDefaultIdleSeconds);
         }},
        {"shot", parseShot},
        {"dump", [](const std::string& r) { return parseText(ScriptVerb::Dump, "dump", r, true); }},
        {"expect-text",
         [](const std::string& r) {
             return parseText(ScriptVerb::ExpectText, "expect-text", r, false);
         }},
        {"expect-scene", parseSceneName},
        {"resize", parseResize},
        {"clipboard",
         [](const std::string& r) {
             return parseNoArguments(ScriptVerb::Clipboard, "clipboard", r);
         }},
        {"set-clipboard",
         [](const std::string& r) {
             return parseText(ScriptVerb::SetClipboard, "set-clipboard", r, true);
         }},
        {"kill",
         [](const std::string& r) { return parseNoArguments(ScriptVerb::Kill, "kill", r); }},
    };
    return table;
}

} // namespace

std::optional<std::string> decodeScriptText(const std::string& text, std::string* error) {
    if (text.empty() || text[0] != '"') return text;
    std::string out;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            if (i + 1 == text.size()) return out;
            *error = "text after the closing quote";
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size()) break;
        char escaped = text[i];
        if (escaped == 'n')
            out += '\n';
        else if (escaped == '"' || escaped == '\\')
            out += escaped;
        else {
            *error = std::string("unknown escape \\") + escaped;
            return std::nullopt;
        }
    }
    *error = "missing closing quote";
    return std::nullopt;
}

ScriptLine parseScriptLine(const std::string& raw) {
    std::string line = trimRight(raw);
    auto start = line.find_first_not_of(kSpaces);
    if (start == std::string::npos || line[start] == '#') return {};
    auto verbEnd = line.find_first_of(kSpaces, start);
    std::string verb = line.substr(start, verbEnd - start);
    std::string rest;
    if (verbEnd != std::string::npos) rest = line.substr(line.find_first_not_of(kSpaces, verbEnd));
    auto it = parsers().find(verb);
    if (it == parsers().end()) return fail("unknown command \"" + clippedForMessage(verb) + "\"");
    return it->second(rest);
}

} // namespace platform
