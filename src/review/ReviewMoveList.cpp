#include "review/ReviewMoveList.h"

#include "look/Look.h"
#include "review/MarkColour.h"

#include <algorithm>

namespace review {

namespace {
constexpr float LINE_FACTOR = 1.3f;
constexpr float GAP = 0.35f; // between tokens, in font sizes
constexpr stage::Color4B NUMBER{200, 170, 130, 255};
constexpr stage::Color4F PLATE{1, 0.95f, 0.85f, 0.2f};

} // namespace

ReviewMoveList::ReviewMoveList(float width, float fontSize, int lines,
                               std::function<void(std::size_t)> onTap)
    : width_(width), fontSize_(fontSize), lineHeight_(fontSize * LINE_FACTOR), lines_(lines),
      onTap_(std::move(onTap)) {
    area_ = stage::makeRef<stage::Widget>();
    area_->setName("REVIEW_MOVE_LIST");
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

float ReviewMoveList::height() const {
    return lineHeight_ * static_cast<float>(lines_);
}

void ReviewMoveList::setMoves(const chess::Position& start,
                              const std::vector<std::string>& sanMoves) {
    for (Token& token : tokens_)
        token.label->removeFromParent();
    tokens_.clear();
    auto add = [&](const std::string& text, int ply, stage::Color4B colour) {
        Token token{stage::Label::createWithTTF(text, look::FONT, fontSize_), text, ply};
        token.label->setAnchorPoint({0, 1});
        token.label->setTextColor(colour);
        area_->addChild(token.label);
        tokens_.push_back(std::move(token));
    };
    int number = start.fullmoveNumber();
    bool whiteToMove = start.sideToMove() == chess::Color::White;
    for (std::size_t ply = 0; ply < sanMoves.size(); ++ply) {
        if (whiteToMove)
            add(std::to_string(number) + ".", -1, NUMBER);
        else if (ply == 0)
            add(std::to_string(number) + "...", -1, NUMBER);
        add(sanMoves[ply], static_cast<int>(ply), look::TEXT);
        if (!whiteToMove) ++number;
        whiteToMove = !whiteToMove;
    }
}

void ReviewMoveList::show(const std::vector<analysis::Judgement>& judgements, std::size_t current) {
    for (Token& token : tokens_) {
        if (token.ply < 0) continue;
        const auto ply = static_cast<std::size_t>(token.ply);
        const analysis::Judgement judgement =
            ply < judgements.size() ? judgements[ply] : analysis::Judgement::Unknown;
        token.label->setString(token.text + analysis::judgementSuffix(judgement));
        token.label->setTextColor(markColour(judgement).value_or(look::TEXT));
    }
    layOut();
    // The row of the move on show, kept in view.
    int currentRow = 0;
    const Token* shown = nullptr;
    for (const Token& token : tokens_)
        if (token.ply >= 0 && static_cast<std::size_t>(token.ply) + 1 == current) shown = &token;
    if (shown) currentRow = shown->row;
    const int rows = tokens_.empty() ? 1 : tokens_.back().row + 1;
    firstRow_ = std::clamp(currentRow - (lines_ - 1) / 2, 0, std::max(0, rows - lines_));
    plate_->clear();
    for (Token& token : tokens_) {
        const int visibleRow = token.row - firstRow_;
        const bool visible = visibleRow >= 0 && visibleRow < lines_;
        token.label->setVisible(visible);
        if (!visible) continue;
        const float top = height() - static_cast<float>(visibleRow) * lineHeight_;
        token.label->setPosition(token.x, top);
        if (&token != shown) continue;
        const stage::Size size = token.label->getContentSize();
        plate_->drawSolidRect({token.x - 8, top - lineHeight_ + 4}, {token.x + size.width + 8, top},
                              PLATE);
    }
}

void ReviewMoveList::layOut() {
    float x = 0;
    int row = 0;
    const float gap = GAP * fontSize_;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        Token& token = tokens_[i];
        float wanted = token.label->getContentSize().width;
        // A move number stays on the line of its move.
        if (token.ply < 0 && i + 1 < tokens_.size())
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

void ReviewMoveList::tapped(stage::Vec2 local) {
    const int visibleRow = static_cast<int>((height() - local.y) / lineHeight_);
    const int row = firstRow_ + visibleRow;
    for (const Token& token : tokens_) {
        if (token.row != row || token.ply < 0) continue;
        const float right = token.x + token.label->getContentSize().width + GAP * fontSize_;
        if (local.x >= token.x - GAP * fontSize_ / 2 && local.x < right) {
            if (onTap_) onTap_(static_cast<std::size_t>(token.ply) + 1);
            return;
        }
    }
}

} // namespace review
