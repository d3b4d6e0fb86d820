#include "shell/HardKeyLayer.h"

#include "stage/Input.h"

stage::RefPtr<HardKeyLayer> HardKeyLayer::create() {
    auto layer = stage::makeRef<HardKeyLayer>();
    return layer->init() ? layer : nullptr;
}

bool HardKeyLayer::init() {
    if (!stage::Layer::init()) return false;
    pauseAdded_ = false;
    armed_ = true;
    counter_ = 0;
    scheduleUpdate();
    setOnKeyReleased([this](stage::KeyCode key) { onKeyReleased(key); });
    return true;
}

void HardKeyLayer::update(float) {
    counter_ += 1;
    if (counter_ >= REARM_FRAMES) {
        armed_ = true;
        counter_ = 0;
    }
}

void HardKeyLayer::onKeyReleased(stage::KeyCode key) {
    if (key != stage::KeyCode::BACK) return;
    if (armed_) {
        counter_ = 0;
        armed_ = false;
        if (keyDelegate_) keyDelegate_->onFirstKeyClick();
    } else if (counter_ <= DOUBLE_PRESS_FRAMES) {
        if (keyDelegate_) keyDelegate_->onDoubleKey();
    } else {
        armed_ = true;
    }
}
