#include "shell/ConfirmPopUp.h"

#include "look/Look.h"
#include "shell/FitText.h"
#include "shell/TapButton.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "user/UserModel.h"

namespace {
constexpr float PANEL_SCALE_X = 1.5f;
constexpr float PANEL_SCALE_Y = 3.5f;
constexpr float ANSWER_FONT_SIZE = 90;
// Wide enough for "Không" at the full answer size, as high as a finger needs.
constexpr float ANSWER_WIDTH = 460;
constexpr float ANSWER_HEIGHT = look::MIN_TARGET + 8;

} // namespace

stage::RefPtr<ConfirmPopUp> ConfirmPopUp::create() {
    auto popUp = stage::makeRef<ConfirmPopUp>();
    return popUp->init() ? popUp : nullptr;
}

void ConfirmPopUp::appear() {
    setScale(1);
}

void ConfirmPopUp::loadLayer() {
    addChild(stage::LayerColor::create({0, 0, 0, 63}));

    // Takes every touch that reaches it, so the scene below stays untouched while open.
    auto blocker = stage::Button::create("empty_btn.png");
    const stage::Size image = blocker->getContentSize();
    blocker->setScale(width_ / image.width, height_ / image.height);
    blocker->setAnchorPoint({0, 0});
    blocker->setPosition(0, 0);
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    blocker->addTouchEventListener([](stage::Widget*, stage::TouchEventType) {});
    blocker->setFocusable(false);
    addChild(blocker);

    panel_ = stage::Sprite::create("input_bar.png");
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(width_ / 2, height_ / 2);
    panel_->setScale(PANEL_SCALE_X, PANEL_SCALE_Y);
    addChild(panel_);

    appear();
}

void ConfirmPopUp::addInfo(const std::string& title, const std::string& message, bool) {
    title_ = title;
    message_ = message;
    hasInfo_ = true;
    auto titleLabel = stage::Label::createWithTTF(title, look::FONT, 120);
    titleLabel->setAnchorPoint({0.5f, 1});
    titleLabel->setPosition(width_ / 2, panelTop() - 20);
    addChild(titleLabel);

    const float wrapWidth = panel_->getContentSize().width * PANEL_SCALE_X * 0.9f;
    auto messageLabel = stage::Label::createWithTTF(message, look::FONT, 90, {wrapWidth, 0},
                                                    stage::TextHAlignment::CENTER);
    messageLabel->setAnchorPoint({0.5f, 1});
    messageLabel->setPosition(width_ / 2, titleLabel->getPositionY() -
                                              1.5f * titleLabel->getContentSize().height);
    addChild(messageLabel);

    const float buttonsY =
        messageLabel->getPositionY() - messageLabel->getContentSize().height - 50;

    auto yes = makeAnswerButton("Yes");
    yes->setName("YES");
    yes->setAnchorPoint({1, 1});
    yes->setPosition(width_ * 0.45f, buttonsY);
    yes->addTouchEventListener([this](stage::Widget* sender, stage::TouchEventType type) {
        if (shell::isTouchDone(type)) onYes(sender);
    });
    addChild(yes);

    auto no = makeAnswerButton("No");
    no->setName("NO");
    no->setAnchorPoint({0, 1});
    no->setPosition(width_ * 0.55f, buttonsY);
    no->addTouchEventListener([this](stage::Widget*, stage::TouchEventType type) {
        if (shell::isTouchDone(type)) disappear(BTN_NONE);
    });
    addChild(no);
}

void ConfirmPopUp::addInfoAgain() {
    if (hasInfo_) addInfo(title_, message_, false);
}

stage::RefPtr<stage::Button> ConfirmPopUp::makeAnswerButton(const std::string& key) {
    auto button = stage::Button::create("long_button.png");
    button->setContentSize({ANSWER_WIDTH, ANSWER_HEIGHT});
    button->setPressedActionEnabled(true);
    button->setTitleText(UserModel::getInstance()->getText(key));
    button->setTitleFontName(look::FONT);
    button->setTitleFontSize(ANSWER_FONT_SIZE);
    button->setTitleAlignment(stage::TextHAlignment::CENTER);
    // Only an answer longer than any the game has would shrink.
    shell::fitInButton(*button->getTitleLabel(), *button);
    return button;
}

void ConfirmPopUp::onYes(stage::Widget* yes) {
    // A second tap on "Yes" must not answer again.
    yes->setTouchEnabled(false);
    switch (getYesType()) {
    case CONFIRM_NEW_GAME:
        disappear(BTN_NEW_GAME);
        break;
    case CONFIRM_RESIGN:
        disappear(BTN_RESIGN);
        break;
    case CONFIRM_DRAW:
        disappear(BTN_DRAW);
        break;
    case CONFIRM_QUIT:
        disappear(BTN_QUIT);
        break;
    case CONFIRM_DELETE:
        disappear(BTN_DELETE);
        break;
    case CONFIRM_LEAVE_GAME:
        disappear(BTN_LEAVE_GAME);
        break;
    case CONFIRM_NONE:
        break;
    }
}

float ConfirmPopUp::panelTop() const {
    return panel_->getPositionY() + panel_->getContentSize().height * PANEL_SCALE_Y / 2;
}
