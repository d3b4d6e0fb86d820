#pragma once
#include <optional>
#include <string>

namespace stage {
class Node;
}

namespace platform {

struct DesignPoint;

// The world centre of the topmost node under root that is visible (with all its ancestors,
// and not fully transparent) and shows exactly `text` as a label or button title. Topmost means
// drawn last: by global z, then drawing order. Main thread only.
std::optional<DesignPoint> findVisibleText(const stage::Node& root, const std::string& text);

} // namespace platform
