#include "shell/ClockChoicePopUp.h"

#include "look/Look.h"
#include "match/GameOptions.h"
#include "shell/FitText.h"
#include "shell/TapButton.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "user/UserModel.h"

namespace {
constexpr float PANEL_WIDTH = 0.86f;
constexpr float TITLE_SIZE = 90;
constexpr float CHOICE_SIZE = 64;
constexpr float BUTTON_SCALE = 0.9f;
constexpr float GAP = 40;
constexpr int COLUMNS = 2;
constexpr stage::Color4B MARKED{255, 214, 110, 255};
} // namespace

stage::RefPtr<ClockChoicePopUp> ClockChoicePopUp::create(GAME_LEVEL current,
                                                         std::function<void(GAME_LEVEL)> chosen) {
    auto popUp = stage::makeRef<ClockChoicePopUp>();
    popUp->current_ = current;
    popUp->chosen_ = std::move(chosen);
    if (!popUp->init()) return nullptr;
    popUp->setName(NODE_NAME);
    return popUp;
}

const std::vector<GAME_LEVEL>& ClockChoicePopUp::choices() {
    static const std::vector<GAME_LEVEL> levels = {LEVEL_UNLIMITED, LEVEL_3_PLUS_2,
                                                   LEVEL_5_MIN,     LEVEL_10_MIN,
                                                   LEVEL_10_PLUS_5, LEVEL_15_PLUS_10};
    return levels;
}

std::string ClockChoicePopUp::choiceText(GAME_LEVEL level) {
    UserModel* user = UserModel::getInstance();
    if (!GameOptions::countsDown(level)) return user->getText("No clock");
    if (GameOptions::incrementOf(level) > 0) return GameOptions::levelLabel(level);
    return std::to_string(GameOptions::baseTimeOf(level) / 60000) + " " + user->getText("min");
}

void ClockChoicePopUp::loadLayer() {
    addChild(stage::LayerColor::create({0, 0, 0, 120}));
    // A tap beside the panel closes it; the screen below takes no touch meanwhile.
    auto blocker = shell::makeTapButton("empty_btn.png", [this] { disappear(BTN_NONE); });
    const stage::Size image = blocker->getContentSize();
    blocker->setScale(width_ / image.width, height_ / image.height);
    blocker->setAnchorPoint({0, 0});
    blocker->setPosition(0, 0);
    blocker->setPressedActionEnabled(false);
    blocker->setSwallowTouches(true);
    addChild(blocker);

    const float panelWidth = PANEL_WIDTH * width_;
    const auto& levels = choices();
    const int rows = static_cast<int>((levels.size() + COLUMNS - 1) / COLUMNS);
    auto probe = stage::Button::create("long_button.png");
    const float buttonWidth = (panelWidth - (COLUMNS + 1) * GAP) / COLUMNS;
    const float scale = buttonWidth / probe->getContentSize().width;
    const float buttonHeight = probe->getContentSize().height * scale;
    const float titleHeight = 1.6f * TITLE_SIZE;
    const float panelHeight = titleHeight + rows * (buttonHeight + GAP) + GAP;
    auto panel = stage::LayerColor::create({24, 12, 4, 240}, panelWidth, panelHeight);
    panel->setPosition((width_ - panelWidth) / 2, (height_ - panelHeight) / 2);
    addChild(panel);
    // The panel itself swallows its touches, so a tap between the buttons keeps it open.
    auto under = shell::makeTapButton("empty_btn.png", [] {});
    under->setScale(panelWidth / image.width, panelHeight / image.height);
    under->setAnchorPoint({0, 0});
    under->setPressedActionEnabled(false);
    under->setSwallowTouches(true);
    panel->addChild(under);

    auto title = stage::Label::createWithTTF(UserModel::getInstance()->getText("Clock"), look::FONT,
                                             TITLE_SIZE);
    title->setTextColor(look::TEXT);
    title->enableBold();
    title->setPosition(panelWidth / 2, panelHeight - titleHeight / 2);
    panel->addChild(title);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const GAME_LEVEL level = levels[i];
        auto button = shell::makeTapButton("long_button.png", [this, level] {
            const auto chosen = chosen_;
            disappear(BTN_NONE);
            if (chosen) chosen(level);
        });
        button->setScale(scale * BUTTON_SCALE);
        button->setTitleText(choiceText(level));
        button->setTitleFontName(look::FONT);
        button->setTitleFontSize(CHOICE_SIZE / (scale * BUTTON_SCALE));
        button->setTitleAlignment(stage::TextHAlignment::CENTER);
        if (level == current_) button->getTitleLabel()->setTextColor(MARKED);
        button->getTitleLabel()->enableBold();
        shell::fitInButton(*button->getTitleLabel(), *button);
        const int column = static_cast<int>(i) % COLUMNS;
        const int row = static_cast<int>(i) / COLUMNS;
        button->setPosition(GAP + column * (buttonWidth + GAP) + buttonWidth / 2,
                            panelHeight - titleHeight - row * (buttonHeight + GAP) -
                                buttonHeight / 2);
        panel->addChild(button);
    }
}
