#include "LayoutRules.h"

#include <algorithm>
#include <sstream>

namespace layouttest {
namespace {

// Rounding of the dump's two decimals and anti-aliased edges.
constexpr float SLACK = 0.5f;
// Room a button's text leaves on either side, a share of the button's width.
constexpr float TEXT_MARGIN = 0.04f;

bool isControl(const DumpNode& n) {
    if (!n.shown || n.rect.size.width <= 0 || n.rect.size.height <= 0) return false;
    if (n.className == "Label") return !n.text.empty();
    // A dialog's full-screen touch blocker covers the scene on purpose.
    return n.className == "Button" && n.image != "empty_btn.png";
}

bool onBoard(const DumpTree& tree, int node) {
    for (int i = tree[node].parent; i >= 0; i = tree[i].parent)
        if (tree[i].image.rfind("board_", 0) == 0) return true;
    return false;
}

std::string describe(const DumpNode& n) {
    std::ostringstream out;
    out << n.className;
    if (!n.text.empty()) out << " \"" << n.text << "\"";
    if (!n.image.empty()) out << " " << n.image;
    out << " at " << n.rect.origin.x << "," << n.rect.origin.y << " " << n.rect.size.width << "x"
        << n.rect.size.height;
    return out.str();
}

// The nearest button holding `node`, or -1.
int buttonAround(const DumpTree& tree, int node) {
    for (int i = tree[node].parent; i >= 0; i = tree[i].parent)
        if (tree[i].className == "Button") return i;
    return -1;
}

bool overlap(const stage::Rect& a, const stage::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > SLACK && h > SLACK;
}

} // namespace

std::vector<std::string> layoutProblems(const DumpTree& tree, int root) {
    std::vector<std::string> problems;
    if (tree.empty()) return {"empty dump"};
    const stage::Rect visible = tree[0].rect;
    std::vector<int> controls;
    for (int i = 0; i < int(tree.size()); ++i)
        if (isWithin(tree, i, root) && isControl(tree[i]) && !onBoard(tree, i))
            controls.push_back(i);
    for (int i : controls) {
        const stage::Rect& r = tree[i].rect;
        if (r.getMinX() < visible.getMinX() - SLACK || r.getMaxX() > visible.getMaxX() + SLACK ||
            r.getMinY() < visible.getMinY() - SLACK || r.getMaxY() > visible.getMaxY() + SLACK)
            problems.push_back(describe(tree[i]) + " leaves the visible area");
    }
    // A check mark is cut where it leaves the screen.
    for (int m = 0; m < int(tree.size()); ++m) {
        const stage::Rect& r = tree[m].rect;
        if (isWithin(tree, m, root) && tree[m].shown && tree[m].image == "single_check.png" &&
            (r.getMinX() < visible.getMinX() - SLACK || r.getMaxX() > visible.getMaxX() + SLACK))
            problems.push_back(describe(tree[m]) + " leaves the visible area");
    }
    for (size_t a = 0; a < controls.size(); ++a)
        for (size_t b = a + 1; b < controls.size(); ++b) {
            const int i = controls[a], j = controls[b];
            // A button's own title, a text's own touch area.
            if (isWithin(tree, i, j) || isWithin(tree, j, i)) continue;
            // A picture left under its own copy (the editor's palette) is one control.
            if (tree[i].image == tree[j].image && tree[i].rect == tree[j].rect) continue;
            if (overlap(tree[i].rect, tree[j].rect))
                problems.push_back(describe(tree[i]) + " and " + describe(tree[j]) + " overlap");
        }
    // A button's own text keeps clear of its edges, and no check mark hides a text.
    for (int i : controls) {
        if (tree[i].className != "Label") continue;
        const int button = buttonAround(tree, i);
        if (button >= 0 && tree[button].image != "empty_btn.png") {
            const stage::Rect& b = tree[button].rect;
            const stage::Rect& t = tree[i].rect;
            const float margin = TEXT_MARGIN * b.size.width;
            if (t.getMinX() < b.getMinX() + margin - SLACK ||
                t.getMaxX() > b.getMaxX() - margin + SLACK)
                problems.push_back(describe(tree[i]) + " is not inside " + describe(tree[button]) +
                                   " with a margin");
        }
        for (int m = 0; m < int(tree.size()); ++m)
            if (tree[m].shown && tree[m].image == "single_check.png" &&
                overlap(tree[m].rect, tree[i].rect))
                problems.push_back(describe(tree[m]) + " covers " + describe(tree[i]));
    }
    return problems;
}

} // namespace layouttest
