#include "game/BoardFlip.h"

#include "board/BoardView.h"
#include "look/Look.h"

#include <cmath>

namespace {

constexpr const char* COORDINATE_NAME = "TURNED_COORDINATE";
constexpr float SQUARE = 180;
constexpr int COORDINATE_Z = 1000;

// The board's own file and rank labels: the unnamed labels on its picture.
bool isBoardCoordinate(stage::Node& node) {
    return node.getName().empty() && dynamic_cast<stage::Label*>(&node) != nullptr;
}

// The anchor that, with both scales negated, keeps the node's box where it was: the content is
// turned half round inside its own box.
stage::Vec2 turnedAnchor(const stage::Node& node) {
    const stage::Vec2 a = node.getAnchorPoint();
    if (!node.isIgnoreAnchorPointForPosition()) return {1 - a.x, 1 - a.y};
    // A layer keeps its corner at its position and scales around its anchor.
    auto solve = [](float anchor, float scale) {
        return (anchor * (1 - scale) + scale) / (1 + scale);
    };
    return {solve(a.x, std::fabs(node.getScaleX())), solve(a.y, std::fabs(node.getScaleY()))};
}

} // namespace

void BoardFlip::turnUpright(stage::Node& node) {
    Upright upright{node.getAnchorPoint(), turnedAnchor(node)};
    node.setScale(-std::fabs(node.getScaleX()), -std::fabs(node.getScaleY()));
    node.setAnchorPoint(upright.appliedAnchor);
    upright_[stage::RefPtr<stage::Node>(&node)] = upright;
}

void BoardFlip::restore(stage::Node& node, const Upright& upright) {
    node.setScale(std::fabs(node.getScaleX()), std::fabs(node.getScaleY()));
    node.setAnchorPoint(upright.ownAnchor);
}

void BoardFlip::keepUpright(board::BoardView& view) {
    stage::Node* picture = view.picture();
    if (!turned_ || !picture) return;
    if (picture != picture_) { // a new board: turn it too
        upright_.clear();
        coordinates_.clear();
        turned_ = false;
        setTurned(view, true);
        return;
    }
    for (auto it = upright_.begin(); it != upright_.end();)
        it = it->first->getParent() == picture ? std::next(it) : upright_.erase(it);
    for (const auto& child : picture->getChildren()) {
        if (isBoardCoordinate(*child)) {
            child->setVisible(false);
            continue;
        }
        // Marks drawn in the picture's own coordinates (squares, dots) have no box of their own
        // and are right as the picture mirrors them.
        if (child->getContentSize().width <= 0 || child->getContentSize().height <= 0) continue;
        auto known = upright_.find(child);
        const bool reset = known == upright_.end() || child->getScaleX() > 0 ||
                           !(child->getAnchorPoint() == known->second.appliedAnchor);
        if (reset) turnUpright(*child);
    }
}

void BoardFlip::keepTurned(board::BoardView& view) {
    stage::Node* picture = view.picture();
    if (!turned_ || !picture) return;
    picture->setScale(-std::fabs(picture->getScaleX()), -std::fabs(picture->getScaleY()));
}

void BoardFlip::setTurned(board::BoardView& view, bool turned) {
    stage::Node* picture = view.picture();
    if (!picture || turned == turned_) return;
    turned_ = turned;
    picture_ = picture;
    const float sx = std::fabs(picture->getScaleX()), sy = std::fabs(picture->getScaleY());
    picture->setScale(turned ? -sx : sx, turned ? -sy : sy);
    if (turned) {
        keepUpright(view);
    } else {
        for (const auto& [node, upright] : upright_)
            if (node->getParent() == picture) restore(*node, upright);
        upright_.clear();
        for (const auto& child : picture->getChildren())
            if (isBoardCoordinate(*child)) child->setVisible(true);
    }
    showCoordinates(view, turned);
}

// Files and ranks as seen from the side now at the bottom, in the board's colours.
void BoardFlip::showCoordinates(board::BoardView& view, bool turned) {
    for (const auto& label : coordinates_)
        label->removeFromParent();
    coordinates_.clear();
    stage::Node* picture = view.picture();
    if (!turned || !picture) return;
    const bool whiteBottom = !view.blackAtBottom();
    static constexpr stage::Color4B colours[2] = {{228, 192, 161, 255}, {156, 89, 66, 255}};
    for (int i = 0; i < 8; ++i) {
        // Seen turned, screen column i shows the file the unturned board shows in column 7 - i.
        const std::string file(1, static_cast<char>(whiteBottom ? 'h' - i : 'a' + i));
        const std::string rank(1, static_cast<char>(whiteBottom ? '8' - i : '1' + i));
        for (int kind = 0; kind < 2; ++kind) {
            auto label = stage::Label::createWithTTF(kind == 0 ? file : rank, look::FONT, 40);
            label->setName(COORDINATE_NAME);
            label->setTextColor(colours[i % 2]);
            // Placed so that, turned upright in its box, it sits at the screen's lower-right
            // corner of bottom-row square i (files) or upper-left corner of left-column square i
            // (ranks), as the board's own labels do unturned.
            const float far = 8 * SQUARE - (i * SQUARE + 175);
            if (kind == 0) {
                label->setAnchorPoint({0, 1});
                label->setPosition(far, 8 * SQUARE - 10);
            } else {
                label->setAnchorPoint({1, 0});
                label->setPosition(8 * SQUARE - 10, far);
            }
            // Above the hints, as the board's own labels.
            picture->addChild(label, COORDINATE_Z);
            coordinates_.push_back(label);
        }
    }
    keepUpright(view);
}
