#include "puzzle/PuzzleScene.h"

stage::RefPtr<stage::Scene> PuzzleScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = stage::Scene::create();
    scene->addChild(layer);
    return scene;
}

stage::RefPtr<PuzzleScene> PuzzleScene::create() {
    auto layer = stage::makeRef<PuzzleScene>();
    return layer->init() ? layer : nullptr;
}

bool PuzzleScene::init() {
    return stage::Layer::init();
}
