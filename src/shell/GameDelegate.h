#pragma once

// Told about presses of the back key by a HardKeyLayer: a first press, and a second press that
// follows it quickly. Implemented by scenes that use the back key. Main thread.
class GameDelegate {
public:
    virtual ~GameDelegate() = default;
    virtual void onFirstKeyClick() = 0;
    virtual void onDoubleKey() = 0;
};
