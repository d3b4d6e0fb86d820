#include "editor/RightsPopUp.h"

#include "shell/TapButton.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Sprite.h"

namespace {
constexpr float MARGIN = 40;
} // namespace

stage::RefPtr<RightsPopUp> RightsPopUp::create(RightsPanel::Actions actions) {
    auto popUp = stage::makeRef<RightsPopUp>();
    popUp->actions_ = std::move(actions);
    return popUp->init() ? popUp : nullptr;
}

void RightsPopUp::loadLayer() {
    addChild(stage::LayerColor::create({0, 0, 0, 120}));
    // Nothing below takes a touch while the dialog is open.
    auto blocker = stage::Button::create("empty_btn.png");
    const stage::Size image = blocker->getContentSize();
    blocker->setScale(width_ / image.width, height_ / image.height);
    blocker->setAnchorPoint({0, 0});
    blocker->setSwallowTouches(true);
    blocker->addTouchEventListener([](stage::Widget*, stage::TouchEventType) {});
    blocker->setFocusable(false);
    addChild(blocker);

    const float panelWidth = 0.94f * width_;
    auto ok = shell::makeTapButton("ok_circle_btn.png", [this] { disappear(BTN_NONE); });
    const float okHeight = ok->getContentSize().height;
    const float height = RightsPanel::ROWS * RightsPanel::ROW_HEIGHT + okHeight + 3 * MARGIN;
    auto plate = stage::LayerColor::create({40, 22, 8, 245}, panelWidth, height);
    plate->setPosition((width_ - panelWidth) / 2, (height_ - height) / 2);
    addChild(plate);

    panel_ = RightsPanel::create(panelWidth, actions_);
    panel_->setPosition((width_ - panelWidth) / 2, plate->getPositionY() + height - MARGIN -
                                                       RightsPanel::ROWS * RightsPanel::ROW_HEIGHT);
    addChild(panel_);
    ok->setAnchorPoint({0.5f, 0});
    ok->setPosition(width_ / 2, plate->getPositionY() + MARGIN);
    addChild(ok);
}
