#include "SizeRules.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace layouttest {
namespace {

// Rounding of the dump's two decimals.
constexpr float SLACK_PX = 0.25f;
constexpr float PHONE_TARGET_PX = 48, ANY_TARGET_PX = 24;
constexpr float PHONE_TEXT_PX = 12, PHONE_CONTROL_TEXT_PX = 14;
// Two texts of one role may differ by this much (a pixel's rounding).
constexpr float ROLE_SPREAD_PX = 1;

// A phone held upright: the rules in dp and text pixels apply at its width.
bool isPhone(const WindowPixels& w) {
    return w.width <= 400 && w.height > w.width;
}

bool onBoard(const DumpTree& tree, int node) {
    for (int i = tree[node].parent; i >= 0; i = tree[i].parent)
        if (tree[i].image.rfind("board_", 0) == 0) return true;
    return false;
}

// A full-screen touch blocker or a text's own touch area is no target of its own.
bool isTarget(const DumpTree& tree, int i) {
    const DumpNode& n = tree[i];
    return n.shown && n.className == "Button" && n.image != "empty_btn.png" &&
           n.rect.size.width > 0 && n.rect.size.height > 0 && !onBoard(tree, i);
}

// The button a text is the title or a label of, or -1.
int holder(const DumpTree& tree, int i) {
    if (tree[i].className == "Button") return i;
    for (int p = tree[i].parent; p >= 0; p = tree[p].parent)
        if (tree[p].className == "Button" && tree[p].image != "empty_btn.png") return p;
    return -1;
}

std::string describe(const DumpNode& n, float px) {
    std::ostringstream out;
    out << n.className;
    if (!n.text.empty()) out << " \"" << n.text << "\"";
    if (!n.image.empty()) out << " " << n.image;
    out << " (" << n.rect.size.width * px << "x" << n.rect.size.height * px << " px)";
    return out.str();
}

std::string pixels(float value) {
    std::ostringstream out;
    out.precision(3);
    out << value << " px";
    return out.str();
}

// A target under 24 px passes when the 24 px square centred on it touches no other target.
bool spacedEnough(const DumpTree& tree, const std::vector<int>& targets, int i, float side) {
    const stage::Rect& r = tree[i].rect;
    const float w = std::max(side, r.size.width), h = std::max(side, r.size.height);
    const stage::Rect room(r.getMidX() - w / 2, r.getMidY() - h / 2, w, h);
    for (int j : targets) {
        if (j == i || isWithin(tree, j, i) || isWithin(tree, i, j)) continue;
        const stage::Rect& o = tree[j].rect;
        if (std::min(room.getMaxX(), o.getMaxX()) > std::max(room.getMinX(), o.getMinX()) &&
            std::min(room.getMaxY(), o.getMaxY()) > std::max(room.getMinY(), o.getMinY()))
            return false;
    }
    return true;
}

std::vector<int> shownTexts(const DumpTree& tree, int root) {
    std::vector<int> texts;
    for (int i = 0; i < int(tree.size()); ++i)
        if (isWithin(tree, i, root) && tree[i].shown && tree[i].font > 0 && !tree[i].text.empty())
            texts.push_back(i);
    return texts;
}

std::vector<int> shownTargets(const DumpTree& tree, int root) {
    std::vector<int> targets;
    for (int i = 0; i < int(tree.size()); ++i)
        if (isWithin(tree, i, root) && isTarget(tree, i)) targets.push_back(i);
    return targets;
}

void targetProblems(const DumpTree& tree, int root, const WindowPixels& window,
                    std::vector<std::string>& problems) {
    const float px = pixelsPerUnit(tree, window);
    const std::vector<int> targets = shownTargets(tree, root);
    for (int i : targets) {
        const stage::Rect& r = tree[i].rect;
        const float side = std::min(r.size.width, r.size.height) * px;
        if (isPhone(window) && side < PHONE_TARGET_PX - SLACK_PX)
            problems.push_back(describe(tree[i], px) + " is under " + pixels(PHONE_TARGET_PX));
        else if (side < ANY_TARGET_PX - SLACK_PX &&
                 !spacedEnough(tree, targets, i, ANY_TARGET_PX / px))
            problems.push_back(describe(tree[i], px) + " is under " + pixels(ANY_TARGET_PX) +
                               " with its spacing");
    }
}

void textProblems(const DumpTree& tree, int root, const WindowPixels& window,
                  std::vector<std::string>& problems) {
    const float px = pixelsPerUnit(tree, window);
    // Role: the kind of button a text sits on, else the size the text was given.
    std::map<std::string, std::vector<int>> roles;
    for (int i : shownTexts(tree, root)) {
        const int button = holder(tree, i);
        const float drawn = tree[i].font * px;
        if (isPhone(window)) {
            const float least = button >= 0 ? PHONE_CONTROL_TEXT_PX : PHONE_TEXT_PX;
            if (drawn < least - SLACK_PX)
                problems.push_back(describe(tree[i], px) + " is drawn " + pixels(drawn) +
                                   " high, under " + pixels(least));
        }
        if (onBoard(tree, i)) continue;
        std::ostringstream role;
        if (button >= 0)
            role << "texts on " << tree[button].image;
        else
            role << "texts set at " << tree[i].fontSet;
        roles[role.str()].push_back(i);
    }
    for (const auto& [role, members] : roles) {
        auto [low, high] = std::minmax_element(members.begin(), members.end(), [&](int a, int b) {
            return tree[a].font < tree[b].font;
        });
        if ((tree[*high].font - tree[*low].font) * px > ROLE_SPREAD_PX)
            problems.push_back(role + " differ: " + describe(tree[*low], px) + " is drawn " +
                               pixels(tree[*low].font * px) + ", " + describe(tree[*high], px) +
                               " " + pixels(tree[*high].font * px));
    }
}

} // namespace

float pixelsPerUnit(const DumpTree& tree, const WindowPixels& window) {
    if (tree.empty() || tree[0].rect.size.width <= 0 || tree[0].rect.size.height <= 0) return 1;
    return std::min(window.width / tree[0].rect.size.width,
                    window.height / tree[0].rect.size.height);
}

std::vector<std::string> sizeProblems(const DumpTree& tree, int root, const WindowPixels& window) {
    std::vector<std::string> problems;
    if (tree.empty()) return {"empty dump"};
    targetProblems(tree, root, window, problems);
    textProblems(tree, root, window, problems);
    return problems;
}

SmallestSizes smallestSizes(const DumpTree& tree, int root, const WindowPixels& window) {
    const float px = pixelsPerUnit(tree, window);
    SmallestSizes least;
    for (int i : shownTexts(tree, root))
        if (least.text == 0 || tree[i].font * px < least.text) least.text = tree[i].font * px;
    for (int i : shownTargets(tree, root)) {
        const stage::Rect& r = tree[i].rect;
        const float side = std::min(r.size.width, r.size.height) * px;
        if (least.target == 0 || side < least.target) least.target = side;
    }
    return least;
}

} // namespace layouttest
