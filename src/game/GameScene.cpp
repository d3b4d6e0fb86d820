#include "game/GameScene.h"

stage::RefPtr<stage::Scene> GameScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = stage::Scene::create();
    scene->addChild(layer);
    return scene;
}

stage::RefPtr<GameScene> GameScene::create() {
    auto layer = stage::makeRef<GameScene>();
    return layer->init() ? layer : nullptr;
}

bool GameScene::init() {
    return stage::Layer::init();
}
