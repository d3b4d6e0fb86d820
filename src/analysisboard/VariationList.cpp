#include "analysisboard/VariationList.h"

#include "look/Look.h"

#include <algorithm>

namespace {
constexpr float LINE_FACTOR = 1.3f;
constexpr float GAP = 0.3f; // between tokens, in font sizes
constexpr stage::Color4B NUMBER{200, 170, 130, 255};
constexpr stage::Color4B VARIATION{205, 195, 175, 255};
constexpr stage::Color4F PLATE{1, 0.95f, 0.85f, 0.25f};
using Kind = analysis::VariationTree::Entry::Kind;
} // namespace

VariationList::VariationList(float width, float fontSize, int lines,
                             std::function<void(const analysis::TreePath&)> onTap)
    : width_(width), fontSize_(fontSize), lineHeight_(fontSize * LINE_FACTOR), lines_(lines),
      onTap_(std::move(onTap)) {
    area_ = stage::makeRef<stage::Widget>();
    area_->setName("ANALYSIS_MOVE_LIST");
    area_->setAnchorPoint({0, 0});
    area_->setContentSize({width, height()});
    area_->setTouchEnabled(true);
    area_->addTouchEventListener([this](stage::Widget* sender, stage::TouchEventType type) {
        if (type == stage::TouchEventType::ENDED)
            tapped(sender->convertToNodeSpace(sender->getTouchEndPosition()));
    });
    plate_ = stage::DrawNode::create();
    area_->addChild(plate_);
}

float VariationList::height() const {
    return lineHeight_ * static_cast<float>(lines_);
}

void VariationList::show(const std::vector<analysis::VariationTree::Entry>& entries) {
    for (Token& token : tokens_)
        token.label->removeFromParent();
    tokens_.clear();
    for (const auto& entry : entries) {
        Token token{stage::Label::createWithTTF(entry.text, look::FONT, fontSize_), entry};
        token.label->setAnchorPoint({0, 1});
        const stage::Color4B colour = entry.kind == Kind::Number ? NUMBER
                                      : entry.depth > 0          ? VARIATION
                                                                 : look::TEXT;
        token.label->setTextColor(colour);
        if (entry.kind == Kind::Move && entry.depth == 0) token.label->enableBold();
        area_->addChild(token.label);
        tokens_.push_back(std::move(token));
    }
    layOut();
    int currentRow = 0;
    for (const Token& token : tokens_)
        if (token.entry.current) currentRow = token.row;
    scrollTo(currentRow);
}

std::string VariationList::text() const {
    std::string out;
    for (const Token& token : tokens_) {
        if (!out.empty() && token.entry.kind != Kind::Close && out.back() != '(') out += ' ';
        out += token.entry.text;
    }
    return out;
}

void VariationList::layOut() {
    float x = 0;
    int row = 0;
    const float gap = GAP * fontSize_;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        Token& token = tokens_[i];
        float wanted = token.label->getContentSize().width;
        // A move number and an opening bracket stay on the line of their move.
        if (token.entry.kind != Kind::Move && token.entry.kind != Kind::Close &&
            i + 1 < tokens_.size())
            wanted += gap + tokens_[i + 1].label->getContentSize().width;
        if (x > 0 && x + wanted > width_) {
            x = 0;
            ++row;
        }
        token.row = row;
        token.x = x;
        x += token.label->getContentSize().width + gap;
    }
}

void VariationList::scrollTo(int row) {
    const int rows = tokens_.empty() ? 1 : tokens_.back().row + 1;
    firstRow_ = std::clamp(row - (lines_ - 1) / 2, 0, std::max(0, rows - lines_));
    plate_->clear();
    for (Token& token : tokens_) {
        const int visibleRow = token.row - firstRow_;
        const bool visible = visibleRow >= 0 && visibleRow < lines_;
        token.label->setVisible(visible);
        if (!visible) continue;
        const float top = height() - static_cast<float>(visibleRow) * lineHeight_;
        token.label->setPosition(token.x, top);
        if (!token.entry.current) continue;
        const stage::Size size = token.label->getContentSize();
        plate_->drawSolidRect({token.x - 8, top - lineHeight_ + 4}, {token.x + size.width + 8, top},
                              PLATE);
    }
}

void VariationList::tapped(stage::Vec2 local) {
    const int row = firstRow_ + static_cast<int>((height() - local.y) / lineHeight_);
    const float gap = GAP * fontSize_;
    for (const Token& token : tokens_) {
        if (token.row != row || token.entry.kind != Kind::Move) continue;
        const float right = token.x + token.label->getContentSize().width + gap;
        if (local.x >= token.x - gap / 2 && local.x < right) {
            if (onTap_) onTap_(token.entry.path);
            return;
        }
    }
}
