#include "shell/BackKey.h"

#include "shell/PopUpLayer.h"
#include "stage/Input.h"

namespace shell {
namespace {

// The last dialog in drawing order: children by z-order, then the one added last.
PopUpLayer* topPopUp(stage::Node& node) {
    PopUpLayer* top = nullptr;
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* popUp = dynamic_cast<PopUpLayer*>(child.get()))
            top = popUp;
        else if (PopUpLayer* inner = topPopUp(*child))
            top = inner;
    }
    return top;
}

} // namespace

bool closeTopPopUp(stage::Node& root) {
    PopUpLayer* popUp = topPopUp(root);
    if (!popUp) return false;
    popUp->onBackKey();
    return true;
}

void onBackKey(stage::Node& node, std::function<void()> back) {
    onKeys(node, std::move(back), {});
}

void onKeys(stage::Node& node, std::function<void()> back,
            std::function<void(stage::KeyCode)> other) {
    // The arrows beside the screen's own keys are the screen's, not the keyboard focus's.
    if (other)
        node.setKeyClaim([](stage::KeyCode key) {
            return key == stage::KeyCode::LEFT || key == stage::KeyCode::RIGHT;
        });
    node.setOnKeyReleased(
        [&node, back = std::move(back), other = std::move(other)](stage::KeyCode key) {
            if (key != stage::KeyCode::BACK) {
                if (other && !topPopUp(node)) other(key);
                return;
            }
            if (!closeTopPopUp(node)) back();
        });
}

} // namespace shell
