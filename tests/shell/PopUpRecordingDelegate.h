#pragma once
#include "shell/PopUpTypes.h"
#include "stage/Node.h"

#include <functional>
#include <utility>
#include <vector>

namespace shelltest {

using Close = std::pair<POPUP_TYPE, POPUP_BUTTON_TYPE>;

// Remembers every close it is told about and whether the pop-up was still on screen then.
class RecordingDelegate : public PopUpDelegate {
public:
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override {
        closes.emplace_back(type, button);
        stillShown.push_back(popUp && popUp->getParent() != nullptr);
        if (onClose) onClose();
    }
    std::vector<Close> closes;
    std::vector<bool> stillShown;
    stage::Node* popUp = nullptr;
    std::function<void()> onClose;
};

} // namespace shelltest
