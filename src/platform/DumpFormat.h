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
    float textSize = 0;    // the drawn font height of the text, design units; 0 when none
    float setTextSize = 0; // the font height the text was given, before any scale
};

// `"` as \" and line breaks as \n (and \ as \\ so the text reads back unchanged).
std::string escapeDumpText(const std::string& text);

// A design-unit number: an integer when whole, else up to two decimals.
std::string formatDumpNumber(float value);

// One line without its line break (`font=` only where a text is drawn,
// `font-set=` only where that differs from the size the text was given), indented by two spaces per
// depth.
std::string formatDumpLine(const DumpEntry& entry, int depth);

} // namespace platform
