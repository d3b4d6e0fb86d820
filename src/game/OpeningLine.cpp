/*
 * Keeps the label with the opening's code and name in step with the game, touching it only when
 * the text changes.
 */
#include "game/OpeningLine.h"

#include "analysis/OpeningNames.h"
#include "look/Look.h"
#include "shell/FitText.h"

OpeningLine::OpeningLine(float width, float fontSize)
    : label_(stage::Label::createWithTTF("", look::FONT, fontSize)), width_(width) {
    label_->setName(NODE_NAME);
    label_->setVisible(false);
    label_->setTextColor(look::TEXT);
}

void OpeningLine::show(const chess::Game& game) {
    const chess::Opening* opening =
        analysis::OpeningNames::getInstance()->reached(game, game.moves().size());
    const std::string text = opening ? opening->eco + "  " + opening->name : "";
    if (text == shown_) return;
    shown_ = text;
    // A shrink made for an earlier, longer name must not carry over to this text.
    label_->setScale(1);
    label_->setString(text);
    // No empty line on screen.
    label_->setVisible(!text.empty());
    shell::fitToWidth(*label_, width_);
}
