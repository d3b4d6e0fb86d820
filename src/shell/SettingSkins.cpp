/*
 * Lets the player step through the board themes and piece sets, and switch speech on or off.
 * addSkinChoice builds a row of button, picture and name; a tap on it stores the next entry
 * through board::chooseSkin and calls showSkins. That method reads the stored skin back and
 * redraws both previews, so the pictures follow the store and not a copy kept in the scene.
 */
#include "shell/SettingScene.h"

#include "board/BoardView.h"
#include "board/Skin.h"
#include "look/Look.h"
#include "shell/TapButton.h"
#include "stage/Sprite.h"

#include <algorithm>

namespace {

// A picture of two by two squares with a white and a black knight: the board or pieces chosen.
constexpr float PREVIEW_SQUARE = 70;
constexpr float NAME_FONT_SIZE = 70;
constexpr float NAME_GAP = 30;

// Gives the entry after the one with this id and wraps round at the end; an unknown id gives the
// first entry. With ids 3, 5 and 9, 5 gives 9, while 9 and 4 give 3. The list must not be empty,
// as front() has no meaning then.
template <class T> const T& nextOf(const std::vector<T>& all, int id) {
    auto it = std::find_if(all.begin(), all.end(), [id](const T& t) { return t.id == id; });
    return it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1);
}

} // namespace

float SettingScene::addSkinChoice(float centreY, bool pieces) {
    auto area = shell::makeTapButton("empty_btn.png", [this, pieces] {
        // Read afresh at each tap, so that a change of pieces keeps the board chosen meanwhile,
        // and the other way round.
        board::Skin skin = board::chosenSkin();
        if (pieces)
            skin.pieces = nextOf(board::pieceSets(), skin.pieces).id;
        else
            skin.board = nextOf(board::boardThemes(), skin.board).id;
        board::chooseSkin(skin);
        showSkins();
    });
    const stage::Size image = area->getContentSize();
    const float side = 2 * PREVIEW_SQUARE;
    // Stretches the image to a square of 140, whatever its own size, to match the picture laid
    // over it.
    area->setScale(side / image.width, side / image.height);
    area->setAnchorPoint({1, 0.5f});
    area->setPosition(0.95f * width_, centreY);
    addChild(area);
    auto picture = stage::DrawNode::create();
    picture->setPosition(0.95f * width_ - side, centreY - side / 2);
    addChild(picture);
    auto name = stage::Label::createWithTTF("", look::FONT, NAME_FONT_SIZE);
    name->setAnchorPoint({1, 0.5f});
    name->setPosition(0.95f * width_ - side - NAME_GAP, centreY);
    addChild(name);
    (pieces ? piecePreview_ : boardPreview_) = {picture, name};
    showSkins();
    // The caption keeps clear of the longest name.
    return 0.95f * width_ - side - 2 * NAME_GAP - 420;
}

void SettingScene::showSkins() {
    const board::Skin skin = board::chosenSkin();
    const board::BoardTheme& theme = board::boardTheme(skin.board);
    for (SkinPreview* preview : {&boardPreview_, &piecePreview_}) {
        // showSkins also runs while the first row is being added, when the other preview has no
        // picture yet.
        if (!preview->picture) continue;
        preview->picture->clear();
        // The knights are child sprites; left in place, two more would pile up in each picture at
        // every call.
        preview->picture->removeAllChildren();
        for (int i = 0; i < 4; ++i) {
            // i % 2 is the column and i / 2 the row, so squares 0 and 3 come out dark and 1 and 2
            // light. Both knights stand on dark squares.
            const bool dark = (i / 2 + i % 2) % 2 == 0;
            const stage::Color3B c = dark ? theme.dark : theme.light;
            const stage::Vec2 at((i % 2) * PREVIEW_SQUARE, (i / 2) * PREVIEW_SQUARE);
            preview->picture->drawSolidRect(
                at, at + stage::Vec2(PREVIEW_SQUARE, PREVIEW_SQUARE),
                stage::Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1));
        }
        for (auto [colour, x, y] :
             {std::tuple{chess::Color::White, 0, 0}, std::tuple{chess::Color::Black, 1, 1}}) {
            auto knight = stage::Sprite::create(
                board::pieceImage(chess::makePiece(colour, chess::PieceType::Knight), skin.pieces));
            knight->setAnchorPoint({0.5f, 0});
            knight->setScale(PREVIEW_SQUARE / board::BoardView::SQUARE);
            knight->setPosition((x + 0.5f) * PREVIEW_SQUARE, y * PREVIEW_SQUARE + 4);
            preview->picture->addChild(knight);
        }
    }
    if (boardPreview_.name) boardPreview_.name->setString(userModel_->getText(theme.name));
    if (piecePreview_.name) {
        const auto& sets = board::pieceSets();
        auto set = std::find_if(sets.begin(), sets.end(),
                                [&](const board::PieceSet& p) { return p.id == skin.pieces; });
        // A stored id may match no set, and end() must not be dereferenced.
        piecePreview_.name->setString(userModel_->getText(set != sets.end() ? set->name : ""));
    }
}

void SettingScene::onSpeechToggled(stage::Button* box) {
    isSpeech_ = !isSpeech_;
    const std::string image = isSpeech_ ? "check_box.png" : "uncheck_box.png";
    // The same image serves as normal and pressed, so the box keeps its new look during a touch.
    box->loadTextures(image, image);
    userModel_->setIsSpeech(isSpeech_);
    userModel_->applySetting();
}
