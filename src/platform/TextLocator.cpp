#include "platform/TextLocator.h"

#include "platform/ScriptTarget.h"
#include "stage/Node.h"

namespace platform {
namespace {

struct Candidate {
    const stage::Node* node = nullptr;
    float globalZ = 0;
};

// Walks in drawing order; a later match at the same or a higher global z is drawn above.
void search(const stage::Node& node, const std::string& text, Candidate& best) {
    if (!node.isVisible() || node.getOpacity() == 0) return;
    if (node.getDisplayText() == text) {
        float z = node.getGlobalZOrder();
        if (!best.node || z >= best.globalZ) best = {&node, z};
    }
    for (const auto& child : node.getChildren())
        search(*child, text, best);
}

} // namespace

std::optional<DesignPoint> findVisibleText(const stage::Node& root, const std::string& text) {
    Candidate best;
    // Every node without text would match an empty one.
    if (text.empty()) return std::nullopt;
    search(root, text, best);
    if (!best.node) return std::nullopt;
    stage::Rect rect = best.node->getWorldRect();
    return DesignPoint{rect.getMidX(), rect.getMidY()};
}

} // namespace platform
