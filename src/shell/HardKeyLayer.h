#pragma once
#include "shell/GameDelegate.h"
#include "stage/Layer.h"

// An invisible layer that turns back-key releases into a first press and a double press (a
// second press within 59 frames of the first) for its delegate, which it does not own. Counts
// frames in its per-frame update. Main thread.
class HardKeyLayer : public stage::Layer {
public:
    // Frames after a first press during which another press counts as a double press.
    static constexpr int DOUBLE_PRESS_FRAMES = 59;
    // The frame count at which the layer re-arms on its own.
    static constexpr int REARM_FRAMES = 61;

    static stage::RefPtr<HardKeyLayer> create();

    bool init() override;
    void update(float dt) override;
    // Reacts to a released key; only the back key counts.
    void onKeyReleased(stage::KeyCode key);

    virtual bool getPauseAdded() const { return pauseAdded_; }
    virtual void setPauseAdded(bool added) { pauseAdded_ = added; }
    virtual GameDelegate* getKeyDelegate() const { return keyDelegate_; }
    virtual void setKeyDelegate(GameDelegate* delegate) { keyDelegate_ = delegate; }

private:
    bool pauseAdded_ = false;
    GameDelegate* keyDelegate_ = nullptr;
    int counter_ = 0;
    bool armed_ = true;
};
