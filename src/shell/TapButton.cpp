#include "shell/TapButton.h"

namespace shell {

bool isTouchDone(stage::TouchEventType type) {
    return type == stage::TouchEventType::ENDED || type == stage::TouchEventType::CANCELED;
}

stage::RefPtr<stage::Button> makeTapButton(const std::string& image,
                                           std::function<void(stage::Button*)> action) {
    auto button = stage::Button::create(image);
    button->setPressedActionEnabled(true);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [action = std::move(action)](stage::Widget* sender, stage::TouchEventType type) {
            if (isTouchDone(type)) action(static_cast<stage::Button*>(sender));
        });
    return button;
}

stage::RefPtr<stage::Button> makeTapButton(const std::string& image, std::function<void()> action) {
    return makeTapButton(image, [action = std::move(action)](stage::Button*) { action(); });
}

} // namespace shell
