#pragma once
#include "stage/Layer.h"
#include "stage/Scene.h"

// A game against the engine or between two players on this device. Main thread.
class GameScene : public stage::Layer {
public:
    // A scene holding a new game screen.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<GameScene> create();

    bool init() override;
};
