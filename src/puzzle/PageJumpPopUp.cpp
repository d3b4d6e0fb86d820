#include "puzzle/PageJumpPopUp.h"

#include "look/Look.h"
#include "puzzle/PuzzleSelectPages.h"
#include "shell/TapButton.h"
#include "stage/Label.h"
#include "user/UserModel.h"

namespace {
constexpr int kColumns = 5;
constexpr float kButtonScale = 0.8f;
constexpr float kNumberFontSize = 60;
constexpr float kTitleFontSize = 70;
} // namespace

stage::RefPtr<PageJumpPopUp> PageJumpPopUp::create(int current, std::function<void(int)> onPage) {
    auto popUp = stage::makeRef<PageJumpPopUp>();
    popUp->current_ = current;
    popUp->onPage_ = std::move(onPage);
    return popUp->init() ? popUp : nullptr;
}

void PageJumpPopUp::loadLayer() {
    setName(NODE_NAME);
    addChild(stage::LayerColor::create({0, 0, 0, 190}));
    // A tap beside the page buttons closes the jump.
    auto outside = shell::makeTapButton("empty_btn.png", [this] { disappear(BTN_NONE); });
    const stage::Size image = outside->getContentSize();
    outside->setScale(width_ / image.width, height_ / image.height);
    outside->setAnchorPoint({0, 0});
    outside->setPosition(0, 0);
    addChild(outside);

    const stage::Size frame = stage::Button::create("mode_frame.png")->getContentSize();
    const float cell = kButtonScale * frame.width * 1.15f;
    const int rows = (PuzzleSelectPages::kPageCount + kColumns - 1) / kColumns;
    const float left = width_ / 2 - cell * (kColumns - 1) / 2;
    const float top = height_ / 2 + cell * (rows - 1) / 2;
    auto title = stage::Label::createWithTTF(UserModel::getInstance()->getText("Go to puzzle"),
                                             look::FONT, kTitleFontSize);
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(width_ / 2, top + cell * 0.6f);
    addChild(title);
    for (int page = 1; page <= PuzzleSelectPages::kPageCount; ++page) {
        const int index = page - 1;
        auto button = shell::makeTapButton(page == current_ ? "rect_btn.png" : "mode_frame.png",
                                           [this, page] {
                                               // The chooser redraws under the pop-up; this one
                                               // goes first.
                                               const std::function<void(int)> onPage = onPage_;
                                               const int chosen = page;
                                               disappear(BTN_NONE);
                                               if (onPage) onPage(chosen);
                                           });
        button->setScale(kButtonScale);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(left + cell * static_cast<float>(index % kColumns),
                            top - cell * static_cast<float>(index / kColumns));
        const int first = index * PuzzleSelectPages::kPuzzlesPerPage + 1;
        auto number = stage::Label::createWithTTF(std::to_string(first), look::FONT,
                                                  kNumberFontSize / kButtonScale);
        number->setAnchorPoint({0.5f, 0.5f});
        const stage::Size size = button->getContentSize();
        number->setPosition(size.width / 2, size.height / 2);
        button->addChild(number);
        addChild(button);
    }
}
