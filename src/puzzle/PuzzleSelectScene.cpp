#include "puzzle/PuzzleSelectScene.h"

stage::RefPtr<stage::Scene> PuzzleSelectScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = stage::Scene::create();
    scene->addChild(layer);
    return scene;
}

stage::RefPtr<PuzzleSelectScene> PuzzleSelectScene::create() {
    auto layer = stage::makeRef<PuzzleSelectScene>();
    return layer->init() ? layer : nullptr;
}

bool PuzzleSelectScene::init() {
    return stage::Layer::init();
}
