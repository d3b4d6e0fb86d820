#include "editor/RightsPanel.h"

#include "look/Look.h"
#include "shell/TapButton.h"
#include "user/UserModel.h"

namespace {
constexpr float CAPTION_SIZE = 50;
constexpr float BOX_SIZE = 72;
constexpr float CAPTION_X = 40;
constexpr float FIRST_BOX_X = 460;
constexpr float SECOND_BOX_X = 800;

// A long translation shrinks to stay clear of the controls.
void fitCaption(stage::Label& caption) {
    const float room = FIRST_BOX_X - 30 - CAPTION_X;
    const float width = caption.getContentSize().width;
    if (width > room) caption.setScale(room / width);
}
constexpr std::uint8_t DIM = 70;
} // namespace

stage::RefPtr<RightsPanel> RightsPanel::create(float width, Actions actions) {
    auto panel = stage::makeRef<RightsPanel>();
    if (!panel->init()) return nullptr;
    panel->actions = std::move(actions);
    panel->build(width);
    return panel;
}

void RightsPanel::build(float width) {
    setContentSize({width, ROWS * ROW_HEIGHT});
    UserModel* user = UserModel::getInstance();
    addCastlingRow(0, user->getText("White castles"), 2.5f * ROW_HEIGHT);
    addCastlingRow(2, user->getText("Black castles"), 1.5f * ROW_HEIGHT);

    auto caption =
        stage::Label::createWithTTF(user->getText("En passant"), look::FONT, CAPTION_SIZE);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(CAPTION_X, 0.5f * ROW_HEIGHT);
    caption->setTextColor(look::TEXT);
    fitCaption(*caption);
    addChild(caption);
    passButton = shell::makeTapButton("long_button.png", [this] {
        if (actions.nextEnPassant) actions.nextEnPassant();
    });
    const float scale = 0.8f * ROW_HEIGHT / passButton->getContentSize().height;
    passButton->setScale(scale);
    passButton->setAnchorPoint({0, 0.5f});
    passButton->setPosition(FIRST_BOX_X, 0.5f * ROW_HEIGHT);
    passButton->setTitleFontName(look::FONT);
    passButton->setTitleFontSize(CAPTION_SIZE / scale);
    passButton->setTitleText("-");
    passButton->getTitleLabel()->setTextColor(look::TEXT);
    passButton->getTitleLabel()->enableShadow();
    addChild(passButton);
}

void RightsPanel::addCastlingRow(int firstBit, const std::string& text, float y) {
    auto caption = stage::Label::createWithTTF(text, look::FONT, CAPTION_SIZE);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(CAPTION_X, y);
    caption->setTextColor(look::TEXT);
    fitCaption(*caption);
    addChild(caption);
    const char* sides[2] = {"O-O", "O-O-O"};
    const float xs[2] = {FIRST_BOX_X, SECOND_BOX_X};
    for (int i = 0; i < 2; ++i) {
        const int bit = firstBit + i;
        const auto right = static_cast<std::uint8_t>(1u << bit);
        auto box = shell::makeTapButton("check_box.png", [this, right] {
            if (actions.toggleCastling) actions.toggleCastling(right);
        });
        box->setScale(BOX_SIZE / box->getContentSize().width);
        box->setAnchorPoint({0, 0.5f});
        box->setPosition(xs[i], y);
        addChild(box);
        auto label = stage::Label::createWithTTF(sides[i], look::FONT, CAPTION_SIZE);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(xs[i] + BOX_SIZE + 16, y);
        label->setTextColor(look::TEXT);
        addChild(label);
        boxes[static_cast<size_t>(bit)] = box;
        boxLabels[static_cast<size_t>(bit)] = label;
    }
}

void RightsPanel::show(std::uint8_t offered, std::uint8_t chosen, const std::string& enPassant,
                       bool enPassantOffered) {
    for (int bit = 0; bit < 4; ++bit) {
        const bool live = offered & (1u << bit);
        const bool on = live && (chosen & (1u << bit));
        stage::Button* box = boxes[static_cast<size_t>(bit)].get();
        const char* image = on ? "check_box.png" : "uncheck_box.png";
        box->loadTextures(image, image);
        box->setTouchEnabled(live);
        box->setOpacity(live ? 255 : DIM);
        boxLabels[static_cast<size_t>(bit)]->setOpacity(live ? 255 : DIM);
    }
    passButton->setTitleText(enPassant.empty() ? "-" : enPassant);
    passButton->setTouchEnabled(enPassantOffered);
    passButton->setOpacity(enPassantOffered ? 255 : DIM);
}
