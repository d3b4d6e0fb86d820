#include "shell/CreditScene.h"

#include "host/PluginHelper.h"
#include "look/Look.h"
#include "shell/BackKey.h"
#include "shell/ScreenScene.h"
#include "stage/Button.h"
#include "stage/Director.h"
#include "stage/Label.h"
#include "stage/Sprite.h"
#include "user/UserModel.h"

#include <algorithm>

#ifndef CHESS_DEVELOPER_NAME
#define CHESS_DEVELOPER_NAME "Chess Team"
#endif
#ifndef CHESS_LICENSE
#define CHESS_LICENSE "MIT"
#endif
#ifndef CHESS_VERSION
#define CHESS_VERSION "unknown"
#endif

namespace {
constexpr float SPLASH_SCALE = 0.3f;
constexpr float NOTICE_FONT_SIZE = 60;
constexpr float NOTICE_WIDTH = 0.86f;
constexpr float NOTICE_GAP = 40;
constexpr float BOTTOM_MARGIN = 0.04f;
} // namespace

stage::RefPtr<stage::Scene> CreditScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<CreditScene> CreditScene::create() {
    auto layer = stage::makeRef<CreditScene>();
    return layer->init() ? layer : nullptr;
}

bool CreditScene::init() {
    if (!initWithColor(stage::Color4B::WHITE)) return false;
    const stage::Size visible = stage::Director::getInstance()->getVisibleSize();
    width_ = visible.width;
    height_ = visible.height;
    PluginHelper::getInstance()->logFireBaseEvent("open_credit_scene");
    loadLayer();
    shell::onBackKey(*this, [this] { leave(); });
    return true;
}

void CreditScene::loadLayer() {
    addChild(look::makeBackground());

    const stage::Rect safe = stage::Director::getInstance()->getSafeAreaRect();
    const float top = std::min(safe.getMaxY(), 0.98f * height_);
    auto name = stage::Sprite::create("chess_name.png");
    name->setAnchorPoint({0.5f, 1});
    name->setPosition(width_ / 2, top);
    addChild(name);

    auto splash = stage::Sprite::create("chess_splash.png");
    splash->setScale(SPLASH_SCALE);
    splash->setAnchorPoint({0.5f, 1});
    splash->setPosition(width_ / 2, top - 1.2f * name->getContentSize().height);
    addChild(splash);

    const float splashBottom =
        splash->getPositionY() - SPLASH_SCALE * splash->getContentSize().height;
    auto developer = stage::Label::createWithTTF(CHESS_DEVELOPER_NAME, look::FONT, 90,
                                                 {0.9f * width_, 0}, stage::TextHAlignment::CENTER);
    developer->setAnchorPoint({0.5f, 1});
    developer->setPosition(width_ / 2, splashBottom - 80);
    developer->enableShadow(stage::Color4B::BLACK, {2, -2});
    addChild(developer);

    auto ok = stage::Button::create("ok_circle_btn.png");
    ok->setAnchorPoint({0.5f, 0});
    ok->setPosition(width_ / 2, std::max(safe.getMinY(), 0.f) + BOTTOM_MARGIN * height_);
    ok->setPressedActionEnabled(true);
    ok->addTouchEventListener([this](stage::Widget* sender, stage::TouchEventType type) {
        if (type == stage::TouchEventType::ENDED || type == stage::TouchEventType::CANCELED)
            onOk(sender);
    });
    addChild(ok);

    const float below = developer->getPositionY() - developer->getContentSize().height;
    addNotices(below, ok->getPositionY() + ok->getContentSize().height);
}

// The version, who made what and under which licence, centred between the developer's name and OK.
void CreditScene::addNotices(float top, float bottom) {
    UserModel* user = UserModel::getInstance();
    const std::string lines[] = {
        user->getText("Version") + " " + CHESS_VERSION,
        user->getText("Computer player: Stockfish (GNU GPL-3.0), a separate program."),
        user->getText("Font: Liberation Sans, under the SIL Open Font License 1.1."),
        user->getText("Pictures and sounds: made for this game, under its licence."),
        user->getText("Opening names: lichess-org/chess-openings, public domain (CC0 1.0)."),
        user->getText("Licence of this game:") + " " + CHESS_LICENSE,
    };
    auto block = stage::Node::create();
    float y = 0;
    for (const std::string& line : lines) {
        auto label =
            stage::Label::createWithTTF(line, look::FONT, NOTICE_FONT_SIZE,
                                        {NOTICE_WIDTH * width_, 0}, stage::TextHAlignment::CENTER);
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(0, y);
        label->setTextColor({230, 214, 180, 255});
        block->addChild(label);
        y -= label->getContentSize().height + NOTICE_GAP;
    }
    const float height = -(y + NOTICE_GAP);
    // A short screen shrinks the block rather than let it reach the button.
    const float room = top - bottom - 2 * NOTICE_GAP;
    const float scale = height > room && height > 0 ? std::max(0.f, room) / height : 1.f;
    block->setScale(scale);
    block->setPosition(width_ / 2, (top + bottom) / 2 + scale * height / 2);
    addChild(block);
}

void CreditScene::onOk(stage::Widget* ok) {
    // A second tap before the pop takes effect would pop the scene below as well.
    ok->setTouchEnabled(false);
    leave();
}

void CreditScene::leave() {
    if (leaving_) return;
    leaving_ = true;
    stage::Director::getInstance()->popScene();
}
