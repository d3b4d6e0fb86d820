/*
 * Builds a plate sized to its text, puts it on the parent and lets a timer on the plate start the
 * fade that ends in its removal. The plate's node name is how a later call finds and removes it.
 */
#include "shell/Toast.h"

#include "look/Look.h"
#include "stage/Actions.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Sequence.h"

namespace shell {

namespace {
constexpr const char* TOAST_NAME = "TOAST";
constexpr float TEXT_SIZE = 56;
} // namespace

void showToast(stage::Node& parent, const std::string& text, float centreX, float centreY,
               float width, float seconds) {
    parent.removeChildrenByName(TOAST_NAME);
    // The text wraps 80 short of the width, and the plate adds that 80 back as side padding: a
    // width of 600 wraps at 520.
    auto label = stage::Label::createWithTTF(text, look::FONT, TEXT_SIZE, {width - 80, 0},
                                             stage::TextHAlignment::CENTER);
    label->setTextColor({255, 214, 110, 255});
    const stage::Size size = label->getContentSize();
    auto toast = stage::LayerColor::create({24, 12, 4, 230}, size.width + 80, size.height + 40);
    toast->setName(TOAST_NAME);
    label->setPosition(toast->getContentSize().width / 2, toast->getContentSize().height / 2);
    toast->addChild(label);
    toast->setPosition(centreX - 0.5f * toast->getContentSize().width,
                       centreY - 0.5f * toast->getContentSize().height);
    parent.addChild(toast, 10);
    // A timer, not an action, keeps it up: a script waiting for the screen to settle still
    // finds the note on it.
    stage::LayerColor* shown = toast.get();
    // The lambda holds a raw pointer, since a RefPtr in the plate's own timer would keep the plate
    // alive with it.
    toast->scheduleOnce(
        [shown](float) {
            shown->runAction(
                stage::Sequence::create(stage::FadeOut::create(0.5f), stage::RemoveSelf::create()));
        },
        seconds, "FADE");
}

} // namespace shell
