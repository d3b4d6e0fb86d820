#pragma once
#include <optional>
#include <string>

namespace platform {

// One node as the script command `dump` shows it.
struct DumpEntry {
    std::string className;
    std::string name;
    std::optional<int> tag;                    // empty when unset
    std::string image;                         // sprites and buttons
    std::string text;                          // labels and button titles
    float x = 0, y = 0, width = 0, height = 0; // world rectangle, design units
    bool visible = true;
    int opacity = 255;
    // The widget the keyboard focus is on (the only line with " focused=1").
    bool focused = false;
};

// `"` as \" and line breaks as \n (and \ as \\ so the text reads back unchanged).
std::string escapeDumpText(const std::string& text);

// A design-unit number: an integer when whole, else up to two decimals.
std::string formatDumpNumber(float value);

// One line without its line break, indented by two spaces per depth.
std::string formatDumpLine(const DumpEntry& entry, int depth);

} // namespace platform
