#include "shell/SettingScene.h"

#include "host/PluginHelper.h"
#include "look/Look.h"
#include "shell/BackKey.h"
#include "shell/FitText.h"
#include "shell/MenuScene.h"
#include "shell/ScreenScene.h"
#include "shell/TapButton.h"
#include "stage/AudioEngine.h"
#include "stage/Director.h"
#include "stage/Sprite.h"

#include <algorithm>

namespace {
constexpr float CAPTION_FONT_SIZE = 100;
constexpr float CHOICE_FONT_SIZE = 90;
constexpr float ROW_GAP = 2.5f;
// The OK button's distance below the language choices, in row gaps.
constexpr float OK_GAP = 0.6f;
constexpr float ROWS_BELOW_FIRST = 3;
// The page arrow's centre from OK's, in OK heights.
constexpr float PAGE_BUTTON_OFFSET = 1.6f;
// Rows never close up beyond a finger's target and this much between two.
constexpr float ROW_SPACING = 32;
constexpr float NAME_GAP = 1.25f, NAME_GAP_SHORT = 0.15f;
constexpr float BOTTOM_MARGIN = 0.03f;
constexpr float CAPTION_GAP = 30;
// The language choices share the width from the captions' left to the controls' right.
constexpr float CONTENT_LEFT = 0.1f;
constexpr float CONTENT_RIGHT = 0.95f;
constexpr float CHOICE_SPACING = 48;
constexpr float CHOICE_BELOW_CAPTION = 40;
constexpr float CHOICE_IMAGE_WIDTH = 560;
constexpr float CHOICE_IMAGE_HEIGHT = 160;
constexpr float MARK_MARGIN = 14;
constexpr float MARK_RADIUS = 44;

// Each language by its own name, whatever the interface language is.
struct LanguageChoice {
    GAME_LANGUAGE language;
    const char* name;
};
constexpr LanguageChoice LANGUAGE_CHOICES[] = {{LANG_ENGLISH, "English"},
                                               {LANG_VIETNAMESE, "Tiếng Việt"}};

float choiceScale(float width) {
    const float room = (CONTENT_RIGHT - CONTENT_LEFT) * width - CHOICE_SPACING;
    return room / 2 / CHOICE_IMAGE_WIDTH;
}

// A choice's picture is stretched to a finger's height where its width leaves it lower.
float choiceHeight(float width) {
    return std::max(choiceScale(width) * CHOICE_IMAGE_HEIGHT, look::MIN_TARGET);
}

// A filled rectangle with rounded corners, the mark behind the chosen language.
void drawRoundedRect(stage::DrawNode& node, const stage::Rect& r, float radius,
                     stage::Color4F colour) {
    node.drawSolidRect({r.getMinX() + radius, r.getMinY()}, {r.getMaxX() - radius, r.getMaxY()},
                       colour);
    node.drawSolidRect({r.getMinX(), r.getMinY() + radius}, {r.getMaxX(), r.getMaxY() - radius},
                       colour);
    for (float x : {r.getMinX() + radius, r.getMaxX() - radius})
        for (float y : {r.getMinY() + radius, r.getMaxY() - radius})
            node.drawDot({x, y}, radius, colour);
}

} // namespace

stage::RefPtr<stage::Scene> SettingScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<SettingScene> SettingScene::create() {
    auto layer = stage::makeRef<SettingScene>();
    return layer->init() ? layer : nullptr;
}

bool SettingScene::init() {
    if (!initWithColor(stage::Color4B::BLACK)) return false;
    userModel_ = UserModel::getInstance();
    const stage::Size visible = stage::Director::getInstance()->getVisibleSize();
    width_ = visible.width;
    height_ = visible.height;
    loadLayer();
    // The back key leaves as OK does, the changes saved.
    shell::onBackKey(*this, [this] { leave(); });
    return true;
}

void SettingScene::loadLayer() {
    PluginHelper::getInstance()->logFireBaseEvent("open_setting_scene");
    addChild(look::makeBackground());

    const float y0 =
        std::min(stage::Director::getInstance()->getSafeAreaRect().getMaxY(), 0.98f * height_);
    auto name = stage::Sprite::create("chess_name.png");
    name->setAnchorPoint({0.5f, 1});
    name->setPosition(width_ / 2, y0);
    addChild(name);
    labels_.clear();
    captionKeys_.clear();
    captionLimits_.clear();

    const float nameHeight = name->getContentSize().height;
    // The title comes closer to the rows where the screen is too short for them.
    const float y1 = std::min(y0 - nameHeight * (1 + NAME_GAP_SHORT),
                              std::max(y0 - nameHeight * (1 + NAME_GAP), roomBelowFirstRow()));
    const float okTop = page_ == 0 ? addFirstPage(y1) : addSecondPage(y1);
    fitCaptions();
    addOkButton(okTop);
    addPageButton(okTop);
}

// Sound, the next puzzle, the board's turning and the language.
float SettingScene::addFirstPage(float y1) {
    const float soundHeight = addCaption("Sound", y1)->getContentSize().height;
    captionLimits_.push_back(addSoundButton(y1 - soundHeight / 2));
    const float gap = rowGap(y1, soundHeight);

    const float y2 = y1 - gap;
    const float nextHeight = addCaption("Auto Next Puzzle", y2)->getContentSize().height;
    captionLimits_.push_back(addCheckBox(y2 - nextHeight / 2, isNextPuzzle_,
                                         userModel_->getisNextPuzzle(),
                                         [this](stage::Button* b) { onNextPuzzleToggled(b); }));

    const float yTurn = y2 - gap;
    const float turnHeight =
        addCaption("Turn Board for Two Players", yTurn)->getContentSize().height;
    captionLimits_.push_back(addCheckBox(yTurn - turnHeight / 2, isAutoTurn_,
                                         userModel_->getIsAutoTurn(),
                                         [this](stage::Button* b) { onAutoTurnToggled(b); }));

    const float y3 = yTurn - gap;
    const float languageHeight = addCaption("Language", y3)->getContentSize().height;
    // The choices have a row of their own below the caption.
    captionLimits_.push_back(CONTENT_RIGHT * width_);
    const float choicesBottom = addLanguageChoices(y3 - languageHeight - CHOICE_BELOW_CAPTION);
    return choicesBottom - OK_GAP * gap;
}

// Speech, the board and the pieces, spaced as the first page's rows; OK where it is there.
float SettingScene::addSecondPage(float y1) {
    const float speechHeight = addCaption("Speak moves", y1)->getContentSize().height;
    captionLimits_.push_back(addCheckBox(y1 - speechHeight / 2, isSpeech_,
                                         userModel_->getIsSpeech(),
                                         [this](stage::Button* b) { onSpeechToggled(b); }));
    const float gap = rowGap(y1, speechHeight);
    const float yBoard = y1 - gap;
    const float boardHeight = addCaption("Board", yBoard)->getContentSize().height;
    captionLimits_.push_back(addSkinChoice(yBoard - boardHeight / 2, false));
    const float yPieces = yBoard - gap;
    const float piecesHeight = addCaption("Pieces", yPieces)->getContentSize().height;
    captionLimits_.push_back(addSkinChoice(yPieces - piecesHeight / 2, true));
    const float choices = choiceHeight(width_);
    return yPieces - gap - piecesHeight - CHOICE_BELOW_CAPTION - choices - OK_GAP * gap;
}

// Beside OK, the arrow to the other page of settings.
void SettingScene::addPageButton(float okTop) {
    const bool first = page_ == 0;
    auto button = shell::makeTapButton(first ? "next_btn.png" : "back_btn.png", [this] {
        page_ = 1 - page_;
        removeAllChildren();
        boardPreview_ = {};
        piecePreview_ = {};
        loadLayer();
        // The keyboard stays on the arrow, to turn the page back.
        stage::Director::getInstance()->setFocusedWidget(pageButton_.get());
    });
    const float okHeight = stage::Sprite::create("ok_circle_btn.png")->getContentSize().height;
    const stage::Size size = button->getContentSize();
    button->setScale(std::max(1.f, look::MIN_TARGET / std::min(size.width, size.height)));
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(width_ / 2 + (first ? 1 : -1) * PAGE_BUTTON_OFFSET * okHeight,
                        okTop - okHeight / 2);
    addChild(button);
    pageButton_ = button;
}

// Every caption at the one size the longest leaves room for, so the rows read alike.
void SettingScene::fitCaptions() {
    float scale = 1;
    for (size_t i = 0; i < labels_.size() && i < captionLimits_.size(); ++i)
        scale = std::min(scale, captionScale(*labels_[i], captionLimits_[i]));
    for (const auto& label : labels_)
        label->setScale(scale);
}

// Four rows, the language choices and the OK button between the title and the foot of the
// screen: the rows close up on a short screen.
float SettingScene::rowGap(float firstRowTop, float rowHeight) const {
    const float okHeight = stage::Sprite::create("ok_circle_btn.png")->getContentSize().height;
    const float choices = rowHeight + CHOICE_BELOW_CAPTION + choiceHeight(width_);
    const float room = firstRowTop - BOTTOM_MARGIN * height_ - okHeight - choices;
    return std::max(look::MIN_TARGET + ROW_SPACING,
                    std::min(ROW_GAP * rowHeight, room / (ROWS_BELOW_FIRST + OK_GAP)));
}

// How high the first row must start for the rows below it at their closest.
float SettingScene::roomBelowFirstRow() const {
    const float okHeight = stage::Sprite::create("ok_circle_btn.png")->getContentSize().height;
    const float rows = (ROWS_BELOW_FIRST + OK_GAP) * (look::MIN_TARGET + ROW_SPACING);
    return BOTTOM_MARGIN * height_ + okHeight + rows + 2 * CAPTION_FONT_SIZE +
           CHOICE_BELOW_CAPTION + choiceHeight(width_);
}

// The scale that keeps a long caption clear of the control on its right.
float SettingScene::captionScale(const stage::Label& label, float controlLeft) const {
    const float room = controlLeft - CAPTION_GAP - label.getPositionX();
    const float width = label.getContentSize().width;
    return width > room && width > 0 ? room / width : 1.0f;
}

stage::RefPtr<stage::Label> SettingScene::addCaption(const std::string& key, float y) {
    auto label =
        stage::Label::createWithTTF(userModel_->getText(key), look::FONT, CAPTION_FONT_SIZE);
    label->setAnchorPoint({0, 1});
    label->setPosition(0.1f * width_, y);
    addChild(label);
    labels_.push_back(label);
    captionKeys_.push_back(key);
    return label;
}

float SettingScene::addSoundButton(float y) {
    isSoundFx_ = userModel_->getIsSoundFx();
    auto button = shell::makeTapButton(isSoundFx_ ? "sound_on.png" : "sound_off.png",
                                       [this](stage::Button* b) { onSoundToggled(b); });
    button->setAnchorPoint({1, 0.5f});
    button->setPosition(0.95f * width_, y);
    addChild(button);
    return button->getBoundingBox().getMinX();
}

float SettingScene::addCheckBox(float centreY, bool& flag, bool value,
                                std::function<void(stage::Button*)> toggled) {
    flag = value;
    auto box = shell::makeTapButton(flag ? "check_box.png" : "uncheck_box.png", std::move(toggled));
    const stage::Size size = box->getContentSize();
    box->setScale(std::max(1.f, look::MIN_TARGET / std::min(size.width, size.height)));
    const stage::Size shown = box->getBoundingBox().size;
    box->setAnchorPoint({0, 0});
    box->setPosition(0.95f * width_ - shown.width, centreY - shown.height / 2);
    addChild(box);
    return box->getBoundingBox().getMinX();
}

float SettingScene::addLanguageChoices(float top) {
    // Added first, so the mark is drawn under the buttons.
    choiceMark_ = stage::DrawNode::create();
    addChild(choiceMark_);
    const float scale = choiceScale(width_);
    const float pitch = scale * CHOICE_IMAGE_WIDTH + CHOICE_SPACING;
    float x = CONTENT_LEFT * width_;
    for (const LanguageChoice& choice : LANGUAGE_CHOICES) {
        const GAME_LANGUAGE language = choice.language;
        auto button = shell::makeTapButton("long_button.png", [this, language](stage::Button* b) {
            onChoiceTouched(b, language);
        });
        button->setScale(scale);
        button->setContentSize({CHOICE_IMAGE_WIDTH, choiceHeight(width_) / scale});
        button->setAnchorPoint({0, 1});
        button->setPosition(x, top);
        button->setTitleText(choice.name);
        button->setTitleFontName(look::FONT);
        button->setTitleFontSize(CHOICE_FONT_SIZE / scale);
        button->setTitleAlignment(stage::TextHAlignment::CENTER);
        button->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
        shell::fitInButton(*button->getTitleLabel(), *button);
        addChild(button);
        if (language == userModel_->getLanguage()) markChoice(button.get());
        x += pitch;
    }
    return top - choiceHeight(width_);
}

void SettingScene::addOkButton(float y) {
    auto ok = shell::makeTapButton("ok_circle_btn.png", [this](stage::Button* button) {
        // A second tap before the scene changes must not build a second menu.
        button->setTouchEnabled(false);
        leave();
    });
    ok->setAnchorPoint({0.5f, 1});
    ok->setPosition(width_ / 2, y);
    addChild(ok);
}

void SettingScene::leave() {
    if (leaving_) return;
    leaving_ = true;
    userModel_->commitSetting();
    stage::Director::getInstance()->replaceScene(MenuScene::createScene());
}

void SettingScene::onSoundToggled(stage::Button* button) {
    isSoundFx_ = !isSoundFx_;
    const std::string image = isSoundFx_ ? "sound_on.png" : "sound_off.png";
    button->loadTextures(image, image);
    PluginHelper::getInstance()->logFireBaseEvent(isSoundFx_ ? "sound_on" : "sound_off");
    stage::AudioEngine::getInstance()->setEffectsVolume(isSoundFx_ ? 1.0f : 0.0f);
    userModel_->setIsSoundFx(isSoundFx_);
}

void SettingScene::onNextPuzzleToggled(stage::Button* box) {
    isNextPuzzle_ = !isNextPuzzle_;
    const std::string image = isNextPuzzle_ ? "check_box.png" : "uncheck_box.png";
    box->loadTextures(image, image);
    PluginHelper::getInstance()->logFireBaseEvent(isNextPuzzle_ ? "next_puzzle_enable"
                                                                : "next_puzzle_disable");
    userModel_->setisNextPuzzle(isNextPuzzle_);
}

void SettingScene::onAutoTurnToggled(stage::Button* box) {
    isAutoTurn_ = !isAutoTurn_;
    const std::string image = isAutoTurn_ ? "check_box.png" : "uncheck_box.png";
    box->loadTextures(image, image);
    userModel_->setIsAutoTurn(isAutoTurn_);
}

void SettingScene::onChoiceTouched(stage::Button* button, GAME_LANGUAGE language) {
    markChoice(button);
    // Picking the language already shown still ends following the system's.
    if (userModel_->getLanguage() == language && userModel_->getLanguageFromSystem()) {
        userModel_->setLanguageFromSystem(false);
        userModel_->commitSetting();
        return;
    }
    languageSet(language);
}

void SettingScene::markChoice(const stage::Button* button) {
    const stage::Rect r = button->getBoundingBox();
    choiceMark_->clear();
    drawRoundedRect(*choiceMark_,
                    {r.getMinX() - MARK_MARGIN, r.getMinY() - MARK_MARGIN,
                     r.size.width + 2 * MARK_MARGIN, r.size.height + 2 * MARK_MARGIN},
                    MARK_RADIUS, stage::Color4F(1, 1, 1, 1));
}

void SettingScene::languageSet(GAME_LANGUAGE target) {
    const std::string event = target == LANG_VIETNAMESE ? "set_Vietnamese" : "set_English";
    if (userModel_->getLanguage() == target) return;
    userModel_->setLanguage(target);
    userModel_->setLanguageFromSystem(false);
    userModel_->commitSetting();
    PluginHelper::getInstance()->logFireBaseEvent(event);
    // Retranslating from the key, not from the shown text, keeps captions whose translations
    // are missing or shared by several keys correct on the way back to English.
    for (size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setString(userModel_->getText(captionKeys_[i]));
    fitCaptions();
    showSkins();
}
