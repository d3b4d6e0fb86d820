#pragma once
#include "stage/Layer.h"
#include "stage/Scene.h"

// One mate puzzle: the board, the solution line, hints, and the next puzzle. Main thread.
class PuzzleScene : public stage::Layer {
public:
    // A scene holding a new puzzle screen.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<PuzzleScene> create();

    bool init() override;
};
