#include "game/ActionBar.h"

#include "look/Look.h"
#include "shell/TapButton.h"
#include "stage/Label.h"

#include <cstdint>

namespace {
constexpr float CAPTION_GAP = 8;
constexpr std::uint8_t DIMMED = 110;
} // namespace

stage::RefPtr<ActionBar> ActionBar::create(float width, const std::vector<Action>& actions) {
    auto bar = stage::makeRef<ActionBar>();
    if (!bar->init()) return nullptr;
    bar->setContentSize({width, 0});
    bar->build(actions);
    return bar;
}

float ActionBar::rowHeight() const {
    return BUTTON_SIZE + CAPTION_GAP + 1.2f * CAPTION_SIZE;
}

void ActionBar::build(const std::vector<Action>& actions) {
    setContentSize({getContentSize().width, rowHeight()});
    const float pitch = getContentSize().width / static_cast<float>(actions.size());
    float x = pitch / 2;
    for (const Action& action : actions) {
        auto button = shell::makeTapButton(action.image, action.run);
        button->setScale(BUTTON_SIZE / button->getContentSize().width);
        button->setAnchorPoint({0.5f, 1});
        button->setPosition(x, rowHeight());
        addChild(button);
        auto caption = stage::Label::createWithTTF(action.caption, look::FONT, CAPTION_SIZE,
                                                   {pitch, 0}, stage::TextHAlignment::CENTER);
        caption->setAnchorPoint({0.5f, 1});
        caption->setPosition(x, rowHeight() - BUTTON_SIZE - CAPTION_GAP);
        caption->setTextColor({255, 244, 220, 255});
        addChild(caption);
        // The caption takes a tap as its button does.
        auto captionArea = shell::makeTapButton("empty_btn.png", action.run);
        // The keyboard reaches the action through its button.
        captionArea->setFocusable(false);
        const stage::Size image = captionArea->getContentSize();
        const stage::Size text = caption->getContentSize();
        captionArea->setScale(pitch / image.width, text.height / image.height);
        captionArea->setAnchorPoint({0.5f, 1});
        captionArea->setPosition(caption->getPosition());
        addChild(captionArea);
        if (!action.enabled) {
            button->setEnabled(false);
            button->setOpacity(DIMMED);
            caption->setOpacity(DIMMED);
            captionArea->setEnabled(false);
        }
        x += pitch;
    }
}
