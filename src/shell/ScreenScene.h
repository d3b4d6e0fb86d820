#pragma once
#include "stage/Scene.h"

namespace shell {

// Every screen is a layer in a plain scene of its own; nothing when the layer could not be
// built, which the Director's scene changes ignore.
template <class ScreenLayer>
stage::RefPtr<stage::Scene> sceneHolding(stage::RefPtr<ScreenLayer> layer) {
    if (!layer) return nullptr;
    auto scene = stage::Scene::create();
    scene->addChild(layer);
    return scene;
}

} // namespace shell
