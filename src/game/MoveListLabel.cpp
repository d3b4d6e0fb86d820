#include "game/MoveListLabel.h"
#include "look/Look.h"

#include <string>

namespace {
// A little more than the font size per line is what the text layout uses.
constexpr float LINE_FACTOR = 1.25f;
// The width of an average character of move text, as a share of the font size.
constexpr float AVERAGE_CHAR = 0.5f;
} // namespace

MoveListLabel::MoveListLabel(float width, float fontSize, int lines)
    : label_(stage::Label::createWithTTF("", look::FONT, fontSize, {width, 0})), lines_(lines),
      lineHeight_(fontSize * LINE_FACTOR), charsPerLine_(width / (AVERAGE_CHAR * fontSize)) {
    label_->setName(NODE_NAME);
    label_->setVisible(false);
    label_->setTextColor(look::TEXT);
}

float MoveListLabel::maxHeight() const {
    return lineHeight_ * static_cast<float>(lines_);
}

void MoveListLabel::setEnding(const std::string& pgnResult) {
    ending_ = pgnResult == "1/2-1/2" ? "½-½" : pgnResult;
}

std::string MoveListLabel::textFrom(const GameRecord& record, std::size_t ply) const {
    std::string text = record.moveListText(ply);
    if (ending_.empty()) return text;
    return text.empty() ? ending_ : text + " " + ending_;
}

void MoveListLabel::show(const GameRecord& record) {
    const std::size_t plies = record.sanMoves().size();
    // Nothing played and nothing decided: no empty line on screen.
    label_->setVisible(plies > 0 || !ending_.empty());
    // Start where the text is likely to fit, then give way one move more until it does.
    std::size_t from = 0;
    const auto budget = static_cast<std::size_t>(static_cast<float>(lines_) * charsPerLine_);
    while (from < plies && textFrom(record, from).size() > budget)
        ++from;
    label_->setString(textFrom(record, from));
    while (from < plies && label_->getContentSize().height > maxHeight()) {
        ++from;
        label_->setString(textFrom(record, from));
    }
}
