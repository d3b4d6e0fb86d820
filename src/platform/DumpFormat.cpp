#include "platform/DumpFormat.h"

#include <cmath>
#include <cstdio>

namespace platform {

std::string escapeDumpText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string formatDumpNumber(float value) {
    double rounded = std::round(static_cast<double>(value) * 100) / 100;
    if (rounded == 0) rounded = 0; // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string formatDumpLine(const DumpEntry& entry, int depth) {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += entry.className;
    if (!entry.name.empty()) line += " name=\"" + escapeDumpText(entry.name) + "\"";
    if (entry.tag) line += " tag=" + std::to_string(*entry.tag);
    if (!entry.image.empty()) line += " image=\"" + escapeDumpText(entry.image) + "\"";
    if (!entry.text.empty()) line += " text=\"" + escapeDumpText(entry.text) + "\"";
    line += " rect=" + formatDumpNumber(entry.x) + "," + formatDumpNumber(entry.y) + "," +
            formatDumpNumber(entry.width) + "," + formatDumpNumber(entry.height);
    line += entry.visible ? " visible=1" : " visible=0";
    line += " opacity=" + std::to_string(entry.opacity);
    if (entry.focused) line += " focused=1";
    if (entry.textSize <= 0) return line;
    line += " font=" + formatDumpNumber(entry.textSize);
    if (formatDumpNumber(entry.setTextSize) != formatDumpNumber(entry.textSize))
        line += " font-set=" + formatDumpNumber(entry.setTextSize);
    return line;
}

} // namespace platform
