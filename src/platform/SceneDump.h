#pragma once
#include "platform/DumpFormat.h"

#include <string>

namespace stage {
class Node;
}

namespace platform {

// What `dump` shows of one node (no children).
DumpEntry describeNode(const stage::Node& node);

// The tree under root, root first, children in drawing order, one line each with its line
// break. Main thread only.
std::string dumpTree(const stage::Node& root);

} // namespace platform
