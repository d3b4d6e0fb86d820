/*
 * Shows the move being typed on a strip across the top of the board picture, in the picture's own
 * units. The strip has two layouts: the typed text with its matches or a refusal, at a fixed
 * height, or a single note that may stretch it downward. `show` chooses between them from its
 * arguments and sets each label anew, so `hide` can leave the old texts in place.
 */
#include "board/MoveEntryPanel.h"

#include "board/BoardView.h"
#include "look/Look.h"

#include <algorithm>

namespace board {

namespace {

// Over the pieces and their marks, under the promotion chooser.
constexpr int STRIP_Z = 6000;
constexpr float HEIGHT = 2 * BoardView::SQUARE;
constexpr float MARGIN = 40;
constexpr float TYPED_SIZE = 80;
constexpr float LIST_SIZE = 64;
constexpr stage::Color4B BACKDROP{10, 10, 10, 225};
constexpr stage::Color3B REFUSAL{255, 170, 150};
constexpr stage::Color3B MATCHES{255, 226, 140};

stage::RefPtr<stage::Label> line(float size, float y) {
    auto label = stage::Label::createWithTTF("", look::FONT, size);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(MARGIN, y);
    label->setWidth(BoardView::SIDE - 2 * MARGIN);
    label->setAlignment(stage::TextHAlignment::LEFT);
    return label;
}

} // namespace

MoveEntryPanel::MoveEntryPanel(BoardView& view) {
    // The labels below are placed for this height, and `show` shifts them by the difference from
    // it.
    lastHeight_ = HEIGHT;
    strip_ = stage::LayerColor::create(BACKDROP, BoardView::SIDE, HEIGHT);
    strip_->setName(NODE_NAME);
    strip_->setPosition(0, BoardView::SIDE - HEIGHT);
    typed_ = line(TYPED_SIZE, HEIGHT * 0.78f);
    matches_ = line(LIST_SIZE, HEIGHT * 0.47f);
    matches_->setColor(MATCHES);
    messageLabel_ = line(LIST_SIZE, HEIGHT * 0.18f);
    messageLabel_->setColor(REFUSAL);
    strip_->addChild(typed_);
    strip_->addChild(matches_);
    strip_->addChild(messageLabel_);
    noteLabel_ = line(LIST_SIZE, HEIGHT - MARGIN);
    // Hung by its top left corner, the note grows downward from the margin.
    noteLabel_->setAnchorPoint({0, 1});
    strip_->addChild(noteLabel_);
    strip_->setVisible(false);
    view.picture()->addChild(strip_, STRIP_Z);
}

MoveEntryPanel::~MoveEntryPanel() {
    // The board's picture holds the strip as a child, so it has to be taken out there too.
    strip_->removeFromParent();
}

void MoveEntryPanel::show(const std::string& typed, const std::vector<std::string>& matches,
                          int picked, const std::string& message) {
    std::string list;
    for (size_t i = 0; i < matches.size(); ++i) {
        if (!list.empty()) list += "   ";
        // With `picked` at 1, e4 and Nf3 read "e4   [Nf3]"; -1 brackets none.
        list += int(i) == picked ? "[" + matches[i] + "]" : matches[i];
    }
    const bool isNote = typed.empty() && !message.empty();
    typed_->setString(isNote ? "" : "> " + typed + "_");
    matches_->setString(list);
    message_ = message;
    messageLabel_->setString(isNote ? "" : message);
    noteLabel_->setString(isNote ? message : "");
    // A long reason takes the list's line too.
    matches_->setVisible(message.empty() || list.empty());
    // A long note (the whole board read out) reaches down over the board as far as it needs.
    const float height =
        isNote ? std::max(HEIGHT, noteLabel_->getContentSize().height + 2 * MARGIN) : HEIGHT;
    // The note's text is set before its height is measured. A note 500 high gives 500 + 2 * 40 =
    // 580, so the strip starts at 1440 - 580 = 860 and its top stays at the board's edge.
    strip_->setContentSize({BoardView::SIDE, height});
    strip_->setPosition(0, BoardView::SIDE - height);
    // Keeps each label's distance from the top: going from 360 to 580 moves the typed line from
    // 280.8 to 500.8, still 79.2 below it.
    for (stage::Label* label :
         {typed_.get(), matches_.get(), messageLabel_.get(), noteLabel_.get()})
        label->setPositionY(label->getPositionY() - lastHeight_ + height);
    lastHeight_ = height;
    strip_->setVisible(true);
}

void MoveEntryPanel::hide() {
    strip_->setVisible(false);
    message_.clear();
}

bool MoveEntryPanel::isShown() const {
    return strip_->isVisible();
}

} // namespace board
