#include "platform/PlaceholderScene.h"

#include "stage/Director.h"
#include "stage/Label.h"
#include "stage/Layer.h"

namespace platform {

using namespace stage;

RefPtr<PlaceholderScene> PlaceholderScene::create() {
    auto scene = makeRef<PlaceholderScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool PlaceholderScene::init() {
    if (!Scene::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();
    Vec2 origin = Director::getInstance()->getVisibleOrigin();
    addChild(LayerGradient::create(Color4B(17, 5, 1, 255), Color4B(86, 52, 13, 255), Vec2(-1, -1)));
    auto title = Label::createWithTTF("Chess", "fonts/arial.ttf", 160);
    if (!title) return false;
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    title->setTextColor(Color4B(255, 255, 255, 255));
    addChild(title);
    return true;
}

} // namespace platform
