/*
 * Turns the robot's state into a band of text with an optional retry button. The label and button
 * are built once; after that follow() picks the message and show() lays it out again when the text
 * differs from the last one. The English text is kept as the state to compare with, and
 * translation happens just before display.
 */
#include "game/EngineNotice.h"

#include "engine/AIRobot.h"
#include "look/Look.h"
#include "shell/FitText.h"
#include "shell/TapButton.h"
#include "stage/Actions.h"
#include "user/UserModel.h"

namespace {
constexpr float FONT_SIZE = 50;
constexpr float BUTTON_FONT_SIZE = 46;
constexpr float BUTTON_SCALE = 0.55f;
// The share of the band's width the text leaves the button, when it shows.
constexpr float BUTTON_ROOM = 0.3f;
constexpr stage::Color4B TEXT_COLOUR{255, 220, 120, 255};
constexpr float RETRY_FADE = 0.4f;
constexpr const char* STALLED = "The computer player is not answering. Trying again...";
} // namespace

stage::RefPtr<EngineNotice> EngineNotice::create(float width, std::function<void()> retry) {
    auto notice = stage::makeRef<EngineNotice>();
    if (!notice->init()) return nullptr;
    notice->setContentSize({width, HEIGHT});
    notice->build(std::move(retry));
    // Hidden agrees with the empty shown_, so a first follow() with nothing to tell returns early
    // and leaves the band as it is.
    notice->setVisible(false);
    return notice;
}

void EngineNotice::build(std::function<void()> retry) {
    const stage::Size size = getContentSize();
    label_ = stage::Label::createWithTTF("", look::FONT, FONT_SIZE);
    label_->setTextColor(TEXT_COLOUR);
    label_->setAlignment(stage::TextHAlignment::CENTER);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_);
    retry_ = shell::makeTapButton("long_button.png", std::move(retry));
    retry_->setScale(BUTTON_SCALE);
    retry_->setTitleText(UserModel::getInstance()->getText("Try again"));
    retry_->setTitleFontName(look::FONT);
    // The button's scale shrinks its title too, so the size is divided by it: 46 / 0.55 is about
    // 83.6, drawn as 46.
    retry_->setTitleFontSize(BUTTON_FONT_SIZE / BUTTON_SCALE);
    retry_->setTitleAlignment(stage::TextHAlignment::CENTER);
    retry_->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*retry_->getTitleLabel(), *retry_);
    retry_->setAnchorPoint({1, 0.5f});
    retry_->setPosition(size.width, size.height / 2);
    addChild(retry_);
}

void EngineNotice::follow(const AIRobot& robot) {
    const engine::EngineFault fault = robot.engineFault();
    // A fault outranks a stall and brings the button; a stall shows text alone.
    if (fault != engine::EngineFault::NONE)
        show(engine::engineFaultText(fault), true);
    else
        show(robot.engineStalled() ? STALLED : "", false);
}

void EngineNotice::showRetried() {
    // An earlier fade may still be running after a quick second tap; stopped, it cannot compete
    // with the new one over the opacity.
    label_->stopAllActions();
    label_->setOpacity(0);
    label_->runAction(stage::FadeIn::create(RETRY_FADE));
}

void EngineNotice::show(const std::string& text, bool withRetry) {
    if (text == shown_) return;
    shown_ = text;
    setVisible(!text.empty());
    if (text.empty()) return;
    const stage::Size size = getContentSize();
    // The text beside the button when it shows, else across the band.
    const float textWidth = withRetry ? (1 - BUTTON_ROOM) * size.width : size.width;
    label_->setString(UserModel::getInstance()->getText(text));
    label_->setWidth(textWidth);
    // Undoes the shrinking done for an earlier long text, which would otherwise carry over to a
    // short one. A text 160 high in the band of 120 then gets 0.75.
    label_->setScale(1);
    const float height = label_->getContentSize().height;
    // A long translation keeps to the band.
    if (height > size.height) label_->setScale(size.height / height);
    label_->setPosition(textWidth / 2, size.height / 2);
    retry_->setVisible(withRetry);
}
