#pragma once
#include "stage/Layer.h"
#include "stage/Scene.h"

// The main menu: the four modes, resume, info, rate and quit. Main thread.
class MenuScene : public stage::Layer {
public:
    // A scene holding a new main menu.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<MenuScene> create();

    bool init() override;
};
