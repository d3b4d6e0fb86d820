/*
 * Builds the row from a table of images and signed step sizes, and leaves the moving itself to the
 * caller's callback.
 */
#include "shell/StepButtons.h"

#include "look/Look.h"
#include "shell/TapButton.h"

namespace shell {

float addStepButtons(stage::Node& parent, float x, float bottom, float spacing,
                     const std::function<void(int)>& step) {
    struct Step {
        const char* image;
        int plies;
    };
    const Step steps[] = {{"previous_track_btn.png", -10000},
                          {"left_wood_btn.png", -1},
                          {"right_wood_btn.png", 1},
                          {"next_track_btn.png", 10000}};
    for (const Step& s : steps) {
        const int plies = s.plies;
        // The lambda outlives this call, so it holds copies of the callback and the count; a
        // reference to s would dangle.
        auto button = makeTapButton(s.image, [step, plies] { step(plies); });
        const bool track = plies < -1 || plies > 1;
        button->setContentSize(
            {track ? look::MIN_TARGET : 1.2f * look::MIN_TARGET, look::MIN_TARGET});
        button->setAnchorPoint({0, 0});
        button->setPosition(x, bottom);
        parent.addChild(button);
        // The gap is added after the last button too: the row takes 4.4 * MIN_TARGET + 4 * spacing
        // in all.
        x += button->getContentSize().width + spacing;
    }
    return x;
}

} // namespace shell
