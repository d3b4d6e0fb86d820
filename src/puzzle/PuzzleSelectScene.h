#pragma once
#include "stage/Layer.h"
#include "stage/Scene.h"

// The puzzle chooser: theme, pages of numbered puzzles and their solved marks. Main thread.
class PuzzleSelectScene : public stage::Layer {
public:
    // A scene holding a new puzzle chooser.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<PuzzleSelectScene> create();

    bool init() override;
};
