#pragma once
// The node tree the game's `dump` command prints, read back: one node a line, two spaces of
// indent per depth, then the class name and key=value fields.
#include "stage/Types.h"

#include <string>
#include <vector>

namespace layouttest {

struct DumpNode {
    int depth = 0;
    int parent = -1; // index in the tree, -1 for the root
    std::string className, name, image, text;
    stage::Rect rect;
    // The font height of the text as drawn and as given, design units; 0 when no text.
    float font = 0, fontSet = 0;
    // Drawn: visible with some opacity, and so is every ancestor.
    bool shown = false;
};

using DumpTree = std::vector<DumpNode>;

DumpTree parseDump(const std::string& text);

// True when `ancestor` is `node` or one of its ancestors.
bool isWithin(const DumpTree& tree, int node, int ancestor);

// The first node (in dump order) for which `match` holds, or -1.
template <class Match> int findNode(const DumpTree& tree, Match match) {
    for (int i = 0; i < int(tree.size()); ++i)
        if (match(tree[i])) return i;
    return -1;
}

} // namespace layouttest
