#include "editor/BoardPositionScene.h"

stage::RefPtr<stage::Scene> BoardPositionScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = stage::Scene::create();
    scene->addChild(layer);
    return scene;
}

stage::RefPtr<BoardPositionScene> BoardPositionScene::create() {
    auto layer = stage::makeRef<BoardPositionScene>();
    return layer->init() ? layer : nullptr;
}

bool BoardPositionScene::init() {
    return stage::Layer::init();
}
