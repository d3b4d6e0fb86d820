#include "puzzle/RatingGraph.h"

#include <algorithm>
#include <cmath>

namespace puzzlegraph {
namespace {

constexpr float kLine = 5;
const stage::Color4F kFrame{1, 1, 1, 0.08f};
const stage::Color4F kTrace{0.54f, 0.8f, 0.45f, 1};

// A segment as two triangles of the line's width.
void addSegment(std::vector<stage::Vec2>& points, stage::Vec2 a, stage::Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    const stage::Vec2 n(-dy / length * kLine / 2, dx / length * kLine / 2);
    const stage::Vec2 a1 = a + n, a2 = a - n, b1 = b + n, b2 = b - n;
    points.insert(points.end(), {a1, a2, b1, b1, a2, b2});
}

} // namespace

stage::RefPtr<stage::DrawNode> makeRatingGraph(const std::vector<int>& history, float width,
                                               float height) {
    auto graph = stage::DrawNode::create();
    graph->setContentSize({width, height});
    graph->drawSolidRect({0, 0}, {width, height}, kFrame);
    if (history.empty()) return graph;
    const auto first = history.size() > kPoints ? history.end() - kPoints : history.begin();
    const std::vector<int> shown(first, history.end());
    const auto [low, high] = std::minmax_element(shown.begin(), shown.end());
    const float mid = (static_cast<float>(*low) + static_cast<float>(*high)) / 2;
    const float range = std::max(static_cast<float>(*high - *low), static_cast<float>(kMinRange));
    const float margin = kLine * 2;
    auto at = [&](std::size_t i, int rating) {
        const float x = shown.size() == 1 ? width / 2
                                          : margin + (width - 2 * margin) * static_cast<float>(i) /
                                                         static_cast<float>(shown.size() - 1);
        const float y =
            height / 2 + (static_cast<float>(rating) - mid) / range * (height - 2 * margin);
        return stage::Vec2(x, y);
    };
    std::vector<stage::Vec2> points;
    for (std::size_t i = 1; i < shown.size(); ++i)
        addSegment(points, at(i - 1, shown[i - 1]), at(i, shown[i]));
    if (!points.empty()) graph->drawTriangles(std::move(points), kTrace);
    graph->drawDot(at(shown.size() - 1, shown.back()), kLine * 1.5f, kTrace);
    return graph;
}

} // namespace puzzlegraph
