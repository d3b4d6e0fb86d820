#pragma once
#include <optional>
#include <string>

namespace platform {

// The commands of the --script automation language, one a line.
enum class ScriptVerb {
    Tap,
    Down,
    Move,
    Up,
    TapSquare,
    TapText,
    KeyBack,
    Key,
    Type,
    TabTo,
    Wait,
    Idle,
    Shot,
    Dump,
    ExpectText,
    ExpectScene,
    Resize,
    Clipboard,
    SetClipboard,
    Kill
};

// One parsed command; only the fields its verb uses are set.
struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Kill;
    float x = 0, y = 0;        // design units: touches
    double seconds = 0;        // wait: virtual time; idle: real-time limit
    int width = 0, height = 0; // resize: frame pixels
    std::string text;          // tap-text, expect-text, expect-scene, tap-square, set-clipboard,
                               // shot/dump file, key name, typed text
};

// A line is a command, nothing (blank or a # comment), or an error with its reason.
struct ScriptLine {
    std::optional<ScriptCommand> command;
    std::string error;
    bool isEmpty() const { return !command && error.empty(); }
};

// Parses one line. Texts and file names are the rest of the line; written in double quotes
// they may hold \" \\ and \n, and keep leading or trailing spaces.
ScriptLine parseScriptLine(const std::string& line);

// Decodes a text argument as above; nullopt with a reason in *error when malformed.
std::optional<std::string> decodeScriptText(const std::string& text, std::string* error);

} // namespace platform
