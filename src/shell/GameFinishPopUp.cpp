#include "shell/GameFinishPopUp.h"

#include "board/SpokenChess.h"
#include "look/Look.h"
#include "shell/FitText.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
// Tall enough for a result sentence on two lines above the button.
constexpr float PANEL_SCALE_Y = 2.6f;
constexpr float INFO_FONT_SIZE = 80;
constexpr float SECOND_BUTTON_SCALE = 0.62f;
constexpr float SECOND_TITLE_SIZE = 64;
constexpr float BUTTON_GAP = 40;
// Between the row of OK and a third answer above it.
constexpr float THIRD_ROW_GAP = 16;
// The share of a button's width its title leaves free on either side.
constexpr float TITLE_MARGIN = 0.04f;
} // namespace

stage::RefPtr<GameFinishPopUp> GameFinishPopUp::create() {
    auto popUp = stage::makeRef<GameFinishPopUp>();
    return popUp->init() ? popUp : nullptr;
}

void GameFinishPopUp::loadLayer() {
    // A relayout built the panel anew: the text and the second button go on the new one.
    info_ = nullptr;
    secondButton_ = nullptr;
    thirdButton_ = nullptr;
    panel_ = stage::Sprite::create("input_bar.png");
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(width_ / 2, height_ / 2);
    panel_->setScale(1, PANEL_SCALE_Y);
    // The panel picture is translucent; a dark backing keeps the result readable over the board.
    const stage::Size size = panel_->getContentSize();
    auto backing = stage::LayerColor::create({24, 12, 4, 230}, 0.96f * size.width,
                                             0.9f * size.height * PANEL_SCALE_Y);
    backing->setPosition((width_ - backing->getContentSize().width) / 2,
                         height_ / 2 - backing->getContentSize().height / 2);
    addChild(backing);
    addChild(panel_);

    auto ok = stage::Button::create("rect_btn.png");
    okButton_ = ok;
    ok->setAnchorPoint({0.5f, 0});
    ok->setPosition(width_ / 2, panelBottom() + 10);
    ok->setPressedActionEnabled(true);
    ok->setScale(0.95f);
    ok->setTitleText(UserModel::getInstance()->getText("OK"));
    ok->setTitleFontName(look::FONT);
    ok->setTitleFontSize(100);
    ok->setTitleAlignment(stage::TextHAlignment::CENTER);
    ok->getTitleLabel()->enableBold();
    ok->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*ok->getTitleLabel(), *ok);
    ok->addTouchEventListener([this](stage::Widget*, stage::TouchEventType type) {
        if (type == stage::TouchEventType::ENDED || type == stage::TouchEventType::CANCELED)
            disappear();
    });
    addChild(ok);

    appear();
}

void GameFinishPopUp::addInfo(const std::string& text, bool, bool, bool) {
    // Said once, not again when a new window size lays the dialog out anew.
    if (!hasInfo_ || text != infoText_) board::speak(text);
    infoText_ = text;
    hasInfo_ = true;
    if (!info_) {
        const float width = 0.92f * panel_->getContentSize().width;
        info_ = stage::Label::createWithTTF(text, look::FONT, INFO_FONT_SIZE, {width, 0},
                                            stage::TextHAlignment::CENTER);
        info_->setAnchorPoint({0.5f, 0.5f});
        info_->enableBold();
        info_->enableShadow(stage::Color4B::BLACK, {2, -2});
        addChild(info_);
    }
    setInfo(text);
}

void GameFinishPopUp::setInfo(const std::string& text) {
    infoText_ = text;
    if (!info_) return;
    info_->setString(text);
    // Centred in the room between the panel's top and the buttons.
    const float buttonTop = thirdButton_
                                ? thirdButton_->getBoundingBox().getMaxY()
                                : panelBottom() + 10 + okButton_->getBoundingBox().size.height;
    info_->setPosition(width_ / 2, (panelTop() - 10 + buttonTop) / 2);
    // Two lines over three answers: a little smaller rather than over the buttons.
    const float room = panelTop() - 10 - buttonTop;
    const float height = info_->getContentSize().height;
    info_->setScale(height > room && height > 0 ? room / height : 1.0f);
}

void GameFinishPopUp::addInfoAgain() {
    if (hasInfo_) addInfo(infoText_, false, false, false);
    if (secondType_ != BTN_NONE) addSecondButton(secondTitle_, secondType_);
    if (thirdType_ != BTN_NONE) addThirdButton(thirdTitle_, thirdType_);
}

void GameFinishPopUp::addSecondButton(const std::string& title, POPUP_BUTTON_TYPE type) {
    secondTitle_ = title;
    secondType_ = type;
    if (secondButton_) secondButton_->removeFromParent();
    secondButton_ = makeLongButton(title, type);
    // Two answers side by side: "OK" as wide as the other, in the same text size.
    const float okY = okButton_->getPositionY();
    okButton_->removeFromParent();
    okButton_ = makeLongButton(UserModel::getInstance()->getText("OK"), BTN_NONE);
    okButton_->setPositionY(okY);
    placeButtons();
    if (info_) setInfo(infoText_);
}

void GameFinishPopUp::addThirdButton(const std::string& title, POPUP_BUTTON_TYPE type) {
    thirdTitle_ = title;
    thirdType_ = type;
    if (thirdButton_) thirdButton_->removeFromParent();
    thirdButton_ = makeLongButton(title, type);
    thirdButton_->setAnchorPoint({0.5f, 0});
    const stage::Rect ok = okButton_->getBoundingBox();
    // As wide as the row under it (as tall as its long button), the title kept upright.
    const float row = secondButton_ ? secondButton_->getBoundingBox().getMaxX() - ok.getMinX()
                                    : thirdButton_->getBoundingBox().size.width;
    const float sx = row / thirdButton_->getContentSize().width, sy = SECOND_BUTTON_SCALE;
    thirdButton_->setScale(sx, sy);
    stage::Label* label = thirdButton_->getTitleLabel();
    label->setScale(1);
    const float room = (1 - 2 * TITLE_MARGIN) * thirdButton_->getContentSize().width * sx / sy;
    const float fit = std::min(1.0f, room / label->getContentSize().width);
    label->setScale(fit * sy / sx, fit);
    thirdButton_->setPosition(width_ / 2, ok.getMaxY() + THIRD_ROW_GAP);
    if (info_) setInfo(infoText_);
}

stage::RefPtr<stage::Button> GameFinishPopUp::makeLongButton(const std::string& title,
                                                             POPUP_BUTTON_TYPE type) {
    auto button = stage::Button::create("long_button.png");
    button->setAnchorPoint({0, 0});
    button->setPressedActionEnabled(true);
    button->setScale(SECOND_BUTTON_SCALE);
    button->setTitleText(title);
    button->setTitleFontName(look::FONT);
    button->setTitleFontSize(SECOND_TITLE_SIZE / SECOND_BUTTON_SCALE);
    button->setTitleAlignment(stage::TextHAlignment::CENTER);
    button->getTitleLabel()->enableBold();
    button->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*button->getTitleLabel(), *button);
    button->addTouchEventListener([this, type](stage::Widget*, stage::TouchEventType touch) {
        if (touch == stage::TouchEventType::ENDED || touch == stage::TouchEventType::CANCELED)
            disappear(type);
    });
    addChild(button);
    return button;
}

// "OK" and the second button side by side, centred together.
void GameFinishPopUp::placeButtons() {
    const float width = secondButton_->getBoundingBox().size.width;
    const float left = width_ / 2 - (2 * width + BUTTON_GAP) / 2;
    okButton_->setPositionX(left);
    secondButton_->setPosition(left + width + BUTTON_GAP, okButton_->getPositionY());
}

float GameFinishPopUp::panelTop() const {
    return panel_->getPositionY() + panel_->getContentSize().height * PANEL_SCALE_Y / 2;
}

float GameFinishPopUp::panelBottom() const {
    return panel_->getPositionY() - panel_->getContentSize().height * PANEL_SCALE_Y / 2;
}
