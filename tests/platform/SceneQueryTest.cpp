// Finding texts and dumping the tree on real stage nodes.
#include "platform/SceneDump.h"
#include "platform/ScriptTarget.h"
#include "platform/StageScriptTarget.h"
#include "platform/TextLocator.h"
#include "stage/Stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

using namespace stage;
using platform::findVisibleText;

namespace {

class SceneQuery : public testing::Test {
protected:
    std::filesystem::path assets;
    RefPtr<Scene> scene;

    void SetUp() override {
        assets = std::filesystem::path(testing::TempDir()) /
                 ("chess-scene-query-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets / "fonts");
        std::filesystem::copy_file(CHESS_ASSETS_DIR "/fonts/arial.ttf",
                                   assets / "fonts" / "arial.ttf");
        ASSERT_TRUE(Image(40, 20, Color4B::WHITE).saveToPng((assets / "btn.png").string()));
        FileUtils::getInstance()->setAssetRoot(assets.string());
        auto* director = Director::getInstance();
        ASSERT_TRUE(director->initHeadless(360, 640)) << director->getLastError();
        director->setDesignResolutionSize(1440, 2560);
        scene = Scene::create();
        director->runWithScene(scene);
        director->runFrame();
    }
    void TearDown() override {
        scene = nullptr;
        Director::getInstance()->shutdown();
        TextureCache::getInstance()->removeAllTextures();
        std::filesystem::remove_all(assets);
    }

    RefPtr<Label> label(Node& parent, const std::string& text, Vec2 at) {
        auto l = Label::createWithTTF(text, "fonts/arial.ttf", 60);
        l->setPosition(at);
        parent.addChild(l);
        return l;
    }
    std::optional<platform::DesignPoint> find(const std::string& text) {
        return findVisibleText(*scene, text);
    }
};

TEST_F(SceneQuery, TheTopmostVisibleMatchWins) {
    auto below = label(*scene, "Play", {100, 100});
    auto layer = Layer::create();
    scene->addChild(layer);
    auto above = label(*layer, "Play", {700, 900});
    auto p = find("Play");
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 700);
    EXPECT_FLOAT_EQ(p->y, 900);

    below->setGlobalZOrder(5); // drawn above the later one now
    p = find("Play");
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 100);

    below->setVisible(false);
    EXPECT_FLOAT_EQ(find("Play")->x, 700);
    layer->setVisible(false); // a hidden parent hides its children
    EXPECT_FALSE(find("Play"));
    below->setVisible(true);
    below->setOpacity(0);
    EXPECT_FALSE(find("Play")) << "a fully transparent label shows nothing";
}

TEST_F(SceneQuery, TextMustMatchExactly) {
    label(*scene, "New Game", {200, 200});
    EXPECT_TRUE(find("New Game"));
    for (const char* other : {"New game", "New", "New Game ", ""})
        EXPECT_FALSE(find(other));
}

TEST_F(SceneQuery, ButtonTitlesAreFoundAtTheButtonsWorldCentre) {
    auto holder = Node::create();
    holder->setPosition(400, 600);
    holder->setScale(2);
    scene->addChild(holder);
    auto button = Button::create("btn.png");
    button->setTitleText("Settings");
    button->setAnchorPoint({0, 0});
    button->setPosition(10, 20);
    holder->addChild(button);
    auto p = find("Settings");
    ASSERT_TRUE(p);
    // Corner at 400 + 2 * 10, 600 + 2 * 20; the 40 x 20 image doubled.
    EXPECT_NEAR(p->x, 420 + 40, 0.01);
    EXPECT_NEAR(p->y, 640 + 20, 0.01);
}

TEST_F(SceneQuery, DumpShowsTheTreeInDrawingOrder) {
    auto button = Button::create("btn.png");
    button->setName("PLAY");
    button->setTag(3);
    button->setTitleText("Play");
    button->setPosition(720, 1280);
    scene->addChild(button, 2);
    auto hint = label(*scene, "say \"hi\"\nnow", {720, 500});
    hint->setVisible(false);
    hint->setOpacity(128);
    std::string tree = platform::dumpTree(*scene);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = tree.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(tree.substr(start, end - start));
    ASSERT_GE(lines.size(), 3u) << tree;
    EXPECT_EQ(lines[0], "Scene rect=0,0,1440,2560 visible=1 opacity=255");
    // The label has the lower local z, so it comes first.
    EXPECT_EQ(lines[1].rfind("  Label text=\"say \\\"hi\\\"\\nnow\" rect=", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" visible=0 opacity=128"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "  Button name=\"PLAY\" tag=3 image=\"btn.png\" text=\"Play\" "
                        "rect=700,1270,40,20 visible=1 opacity=255 font=40");
}

} // namespace

// Headless frames race ahead of real time, except while the app is busy: an engine searching
// in real time must not see the game's virtual clocks run ahead of it.
TEST_F(SceneQuery, HeadlessFramesKeepToRealTimeOnlyWhileBusy) {
    platform::StageScriptTarget target;
    auto* director = Director::getInstance();
    const auto framesTake = [&](int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            target.runFrame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const int busy = director->addBusyCheck([] { return true; });
    EXPECT_GE(framesTake(12), 11 * director->getAnimationInterval());
    director->removeBusyCheck(busy);
}

// A screen is a plain scene holding its layer: scripts name the screen by the layer's class.
TEST_F(SceneQuery, AScreenIsNamedByItsLayer) {
    platform::StageScriptTarget target;
    EXPECT_EQ(target.sceneName(), "Scene");
    scene->addChild(LayerColor::create(Color4B::WHITE));
    EXPECT_EQ(target.sceneName(), "LayerColor");
}
