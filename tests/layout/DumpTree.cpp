#include "DumpTree.h"

#include <cstdlib>
#include <sstream>

namespace layouttest {
namespace {

// One value: a quoted text with \" \\ \n escapes, or a bare word.
std::string readValue(const std::string& line, size_t& at) {
    std::string out;
    if (at < line.size() && line[at] == '"') {
        for (++at; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] == '\\' && at + 1 < line.size()) {
                ++at;
                out += line[at] == 'n' ? '\n' : line[at];
            } else {
                out += line[at];
            }
        }
        ++at;
        return out;
    }
    while (at < line.size() && line[at] != ' ')
        out += line[at++];
    return out;
}

stage::Rect readRect(const std::string& value) {
    float v[4] = {0, 0, 0, 0};
    std::istringstream in(value);
    for (float& x : v) {
        in >> x;
        in.ignore(1);
    }
    return {v[0], v[1], v[2], v[3]};
}

} // namespace

DumpTree parseDump(const std::string& text) {
    DumpTree tree;
    std::vector<int> path; // indices of the current ancestors by depth
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || line.compare(at, 2, "ok") == 0) continue;
        DumpNode node;
        node.depth = int(at / 2);
        size_t end = line.find(' ', at);
        node.className = line.substr(at, end - at);
        bool visible = true;
        int opacity = 255;
        at = end;
        while (at != std::string::npos && at < line.size()) {
            ++at;
            size_t eq = line.find('=', at);
            if (eq == std::string::npos) break;
            const std::string key = line.substr(at, eq - at);
            at = eq + 1;
            const std::string value = readValue(line, at);
            if (key == "name") node.name = value;
            if (key == "image") node.image = value;
            if (key == "text") node.text = value;
            if (key == "rect") node.rect = readRect(value);
            if (key == "font") node.font = std::strtof(value.c_str(), nullptr);
            if (key == "font-set") node.fontSet = std::strtof(value.c_str(), nullptr);
            if (key == "visible") visible = value == "1";
            if (key == "opacity") opacity = std::atoi(value.c_str());
        }
        if (node.fontSet == 0) node.fontSet = node.font;
        path.resize(node.depth);
        node.parent = path.empty() ? -1 : path.back();
        const bool parentShown = node.parent < 0 || tree[node.parent].shown;
        node.shown = parentShown && visible && opacity > 0;
        path.push_back(int(tree.size()));
        tree.push_back(node);
    }
    return tree;
}

bool isWithin(const DumpTree& tree, int node, int ancestor) {
    for (int i = node; i >= 0; i = tree[i].parent)
        if (i == ancestor) return true;
    return false;
}

} // namespace layouttest
