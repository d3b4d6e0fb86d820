#pragma once
#include "stage/Layer.h"
#include "stage/Scene.h"

// The position editor: a palette, drag and drop, and the checks that make a position playable. Main thread.
class BoardPositionScene : public stage::Layer {
public:
    // A scene holding a new position editor.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<BoardPositionScene> create();

    bool init() override;
};
