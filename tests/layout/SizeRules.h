#pragma once
// What a finger and an eye need, measured in the window's pixels from what the screen really
// lays out and draws: targets of 48 px (48 dp) on a phone and 24 px with their spacing at any
// size, texts of 12 px at least on a phone (14 px on a control), and one drawn size per role.
#include "DumpTree.h"

#include <string>
#include <vector>

namespace layouttest {

struct WindowPixels {
    int width, height;
};

// Window pixels per design unit for this dump (the design is shown whole and centred).
float pixelsPerUnit(const DumpTree& tree, const WindowPixels& window);

// One line per problem within `root`; empty when every rule holds.
std::vector<std::string> sizeProblems(const DumpTree& tree, int root, const WindowPixels& window);

// The smallest drawn text and the smallest target within `root`, window pixels (0 if none).
struct SmallestSizes {
    float text = 0, target = 0;
};
SmallestSizes smallestSizes(const DumpTree& tree, int root, const WindowPixels& window);

} // namespace layouttest
