/*
 * Decides which widget holds the keyboard focus and what a key does to it. keyPressed() offers the
 * key to the focused widget first, then leaves it alone if a visible node claims it, and only then
 * presses the widget or moves the focus. The candidates are gathered afresh from the draw list for
 * each move, and the remembered widget is tested again at each use through focused(), so hidden or
 * covered widgets drop out without having to report it.
 */
#include "stage/KeyFocus.h"

#include "stage/backend/DirectorImpl.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

Rect worldBox(const Widget& w) {
    Size s = w.getContentSize();
    // Two opposite corners are mapped and then put in order, so a mirrored widget still gets a
    // positive size: corners (100, 50) and (40, 90) give origin (40, 50) and size 60 by 40.
    Vec2 a = w.convertToWorldSpace({0, 0}), b = w.convertToWorldSpace({s.width, s.height});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 centreOf(const Widget& w) {
    Rect r = worldBox(w);
    return {r.getMidX(), r.getMidY()};
}

// A tap on the widget's centre reaches it: nothing that swallows touches lies over it there.
bool reachable(Node* root, Widget* w) {
    // Hits that let touches through are skipped; the first other widget that swallows them ends
    // the search.
    for (auto& hit : widgetsAt(root, centreOf(*w))) {
        if (hit.get() == w) return true;
        if (hit->isSwallowTouches()) return false;
    }
    return false;
}

// Reading order: rows from the top, each left to right; widgets whose middles lie within half
// the lower one's height of each other share a row.
void sortReadingOrder(std::vector<Widget*>& ws) {
    std::stable_sort(ws.begin(), ws.end(),
                     [](Widget* a, Widget* b) { return centreOf(*a).y > centreOf(*b).y; });
    size_t start = 0;
    while (start < ws.size()) {
        size_t end = start + 1;
        // Each widget is compared with the one before it, not with the first of the row, so a row
        // may drift: with heights of 20 the tolerance is 10, and middles at 100, 92 and 84 form
        // one row. The sort above put larger y first, so the gap is not negative.
        while (end < ws.size()) {
            float gap = centreOf(*ws[end - 1]).y - centreOf(*ws[end]).y;
            float tolerance =
                std::min(worldBox(*ws[end - 1]).size.height, worldBox(*ws[end]).size.height) / 2;
            if (gap > tolerance) break;
            ++end;
        }
        std::stable_sort(ws.begin() + long(start), ws.begin() + long(end),
                         [](Widget* a, Widget* b) { return centreOf(*a).x < centreOf(*b).x; });
        start = end;
    }
}

Vec2 directionOf(KeyCode code) {
    switch (code) {
    case KeyCode::UP:
        return {0, 1};
    case KeyCode::DOWN:
        return {0, -1};
    case KeyCode::LEFT:
        return {-1, 0};
    case KeyCode::RIGHT:
        return {1, 0};
    default:
        return {0, 0};
    }
}

// The nearest widget in a direction; one far off the line counts as farther.
Widget* nearestToward(const std::vector<Widget*>& ws, Widget* from, Vec2 dir) {
    Vec2 c = centreOf(*from);
    Widget* best = nullptr;
    float bestScore = 0;
    for (Widget* w : ws) {
        if (w == from) continue;
        Vec2 d{centreOf(*w).x - c.x, centreOf(*w).y - c.y};
        float along = d.x * dir.x + d.y * dir.y;
        // The distance sideways from the line counts double. Going right, a widget 100 straight
        // ahead scores 100, while one 60 ahead and 30 aside scores 60 + 2 * 30 = 120 and loses.
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Drops widgets that lie behind or level with the start.
        if (along < 1) continue;
        float score = along + 2 * across;
        if (!best || score < bestScore) best = w, bestScore = score;
    }
    return best;
}

bool claimed(const Node& n, KeyCode key) {
    // A hidden node silences the claims of its whole subtree.
    if (!n.isVisible()) return false;
    if (n.getKeyClaim() && n.getKeyClaim()(key)) return true;
    for (const auto& c : n.getChildren())
        if (claimed(*c, key)) return true;
    return false;
}

} // namespace

std::vector<Widget*> KeyFocus::candidates(Node* root) {
    std::vector<Widget*> out;
    if (!root) return out;
    for (auto& item : collectDrawList(root)) {
        auto* w = dynamic_cast<Widget*>(item.node);
        if (w && w->isFocusable() && w->acceptsTouches() && reachable(root, w)) out.push_back(w);
    }
    sortReadingOrder(out);
    return out;
}

Widget* KeyFocus::focused(Node* root) const {
    Widget* w = focused_.get();
    // A failed test leaves focused_ as it is, so a widget covered for a while has the focus again
    // once it is uncovered, unless the focus has moved meanwhile.
    if (!w || !w->isRunning() || !w->acceptsTouches() || !root || !reachable(root, w))
        return nullptr;
    return w;
}

void KeyFocus::focus(Widget* widget) {
    if (widget == focused_.get()) return;
    // Keeps the old widget alive for its callback, as focused_ may hold the last reference.
    // focused_ changes before both callbacks, so they already see the new focus.
    RefPtr<Widget> old = focused_;
    focused_ = widget;
    if (old) old->focusChanged(false);
    if (widget) widget->focusChanged(true);
}

void KeyFocus::clear() {
    focus(nullptr);
    ringShown_ = false;
}

bool KeyFocus::keyPressed(Node* root, const KeyPress& key) {
    Widget* current = focused(root);
    if (current && current->handleKey(key)) {
        ringShown_ = true;
        return true;
    }
    // Asked after the focused widget, so a claim elsewhere cannot take a key that the widget
    // handles itself. False leaves the key to the caller.
    if (root && claimed(*root, key.code)) return false;
    switch (key.code) {
    case KeyCode::ENTER:
    case KeyCode::SPACE:
        if (!current || key.ctrl || key.alt) return false;
        ringShown_ = true;
        current->press();
        return true;
    case KeyCode::TAB:
    case KeyCode::UP:
    case KeyCode::DOWN:
    case KeyCode::LEFT:
    case KeyCode::RIGHT:
        return move(root, key);
    default:
        return false;
    }
}

bool KeyFocus::move(Node* root, const KeyPress& key) {
    auto ws = candidates(root);
    if (ws.empty()) return false;
    Widget* current = focused(root);
    Widget* next = nullptr;
    if (!current) {
        // With no focus yet, Shift-Tab enters at the end of the reading order; Tab and the arrows
        // enter at its start.
        next = key.shift && key.code == KeyCode::TAB ? ws.back() : ws.front();
    } else if (key.code == KeyCode::TAB) {
        auto at = std::find(ws.begin(), ws.end(), current);
        long i = at - ws.begin(), n = long(ws.size());
        // The remainder of a negative number is negative in C++, hence the added n: with 4
        // widgets, Shift-Tab from 0 gives -1, then 3; Tab from 3 gives 4, then 0.
        next = ws[size_t(((key.shift ? i - 1 : i + 1) % n + n) % n)];
    } else {
        next = nearestToward(ws, current, directionOf(key.code));
    }
    // An arrow with no widget in its direction still shows the ring and counts as used.
    ringShown_ = true;
    if (next) focus(next);
    Director::getInstance()->setNeedsRedraw();
    return true;
}

bool KeyFocus::textInput(Node* root, const std::string& text) {
    Widget* current = focused(root);
    if (current && current->takesText()) return current->handleText(text);
    for (Widget* w : candidates(root)) {
        if (!w->takesText()) continue;
        // The focus moves before the text is handed over and stays there even if handleText
        // returns false.
        focus(w);
        ringShown_ = true;
        return w->handleText(text);
    }
    return false;
}

void KeyFocus::drawRing(Renderer& renderer, Node* root, float framePixelsPerUnit) const {
    Widget* w = ringShown_ ? focused(root) : nullptr;
    if (!w) return;
    // At least three pixels of each colour, so the ring shows on light and dark alike.
    float unit = framePixelsPerUnit > 0 ? 1 / framePixelsPerUnit : 1;
    float line = std::max(8.f, 3 * unit);
    Rect box = worldBox(*w);
    Rect outer{box.origin.x - 2 * line, box.origin.y - 2 * line, box.size.width + 4 * line,
               box.size.height + 4 * line};
    Rect inner{box.origin.x - line, box.origin.y - line, box.size.width + 2 * line,
               box.size.height + 2 * line};
    renderer.strokeRect(outer, Transform{}, line, Color4B{20, 20, 20, 255});
    renderer.strokeRect(inner, Transform{}, line, Color4B{255, 196, 0, 255});
}

} // namespace stage
