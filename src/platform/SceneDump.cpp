#include "platform/SceneDump.h"

#include "stage/Director.h"
#include "stage/Node.h"
#include "stage/Widget.h"

namespace platform {
namespace {

void appendTree(const stage::Node& node, int depth, std::string& out) {
    out += formatDumpLine(describeNode(node), depth);
    out += '\n';
    for (const auto& child : node.getChildren())
        appendTree(*child, depth + 1, out);
}

} // namespace

DumpEntry describeNode(const stage::Node& node) {
    DumpEntry entry;
    entry.className = node.getDescription();
    entry.name = node.getName();
    if (node.hasTag()) entry.tag = node.getTag();
    entry.image = node.getImageName();
    entry.text = node.getDisplayText();
    stage::Rect rect = node.getWorldRect();
    entry.x = rect.origin.x;
    entry.y = rect.origin.y;
    entry.width = rect.size.width;
    entry.height = rect.size.height;
    entry.visible = node.isVisible();
    entry.opacity = node.getOpacity();
    entry.focused = &node == stage::Director::getInstance()->getFocusedWidget();
    const stage::TextHeights heights = node.getTextHeights();
    entry.textSize = heights.drawn;
    entry.setTextSize = heights.set;
    return entry;
}

std::string dumpTree(const stage::Node& root) {
    std::string out;
    appendTree(root, 0, out);
    return out;
}

} // namespace platform
