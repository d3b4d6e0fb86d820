#include "shell/MenuScene.h"

stage::RefPtr<stage::Scene> MenuScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = stage::Scene::create();
    scene->addChild(layer);
    return scene;
}

stage::RefPtr<MenuScene> MenuScene::create() {
    auto layer = stage::makeRef<MenuScene>();
    return layer->init() ? layer : nullptr;
}

bool MenuScene::init() {
    return stage::Layer::init();
}
