#include "StageFixture.h"

#include <cmath>

using namespace stage;

namespace {

Image shoot(Director* d, const std::filesystem::path& dir) {
    auto path = (dir / "shot.png").string();
    EXPECT_TRUE(d->screenshot(path)) << d->getLastError();
    Image img;
    EXPECT_TRUE(img.loadFromFile(path));
    return img;
}

// Frame pixel of a design point (the frame is a quarter of the design size).
Color4B at(const Image& img, float x, float y) {
    return img.getPixel(int(x / 4), int(img.getHeight() - 1 - y / 4));
}

} // namespace

TEST_F(StageTest, HeadlessScreenshotHasFrameSizeAndSceneColours) {
    auto scene = runNewScene();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    writePng("red.png", 400, 400, {255, 0, 0, 255});
    auto sprite = Sprite::create("red.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 200);
    scene->addChild(sprite);
    frames(1);

    Image img = shoot(director, assets);
    ASSERT_EQ(img.getWidth(), 360);
    ASSERT_EQ(img.getHeight(), 640);
    EXPECT_EQ(at(img, 300, 400), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(img, 50, 400), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(img, 300, 650), Color4B(0, 0, 255, 255));
}

TEST_F(StageTest, TranslucentShapesBlendOverWhatIsBelow) {
    auto scene = runNewScene();
    scene->addChild(LayerColor::create(Color4B::WHITE));
    auto shapes = DrawNode::create();
    shapes->drawDot({400, 400}, 60, {0, 0, 0, 0.3f});
    shapes->drawSolidRect({800, 800}, {1000, 1000}, {1, 0, 0, 0.5f});
    shapes->drawSolidRect({200, 1200}, {400, 1400}, {0, 0, 1, 1});
    scene->addChild(shapes);
    auto faded = LayerColor::create({0, 255, 0, 255}, 200, 200);
    faded->setPosition(800, 1600);
    faded->setOpacity(51);
    scene->addChild(faded);
    frames(1);

    Image img = shoot(director, assets);
    struct Case {
        Vec2 at;
        Color4B want;
    } cases[] = {
        {{400, 400}, {178, 178, 178, 255}},  // 30 % black dot
        {{900, 900}, {255, 127, 127, 255}},  // half red
        {{300, 1300}, {0, 0, 255, 255}},     // opaque blue
        {{900, 1700}, {204, 255, 204, 255}}, // green layer at 20 % opacity
        {{100, 100}, {255, 255, 255, 255}},  // background
    };
    for (auto& c : cases) {
        Color4B got = at(img, c.at.x, c.at.y);
        EXPECT_NEAR(got.r, c.want.r, 2) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(got.g, c.want.g, 2) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(got.b, c.want.b, 2) << c.at.x << "," << c.at.y;
        EXPECT_EQ(got.a, 255) << c.at.x << "," << c.at.y;
    }
}

TEST_F(StageTest, GradientRunsAlongItsDirection) {
    auto scene = runNewScene();
    scene->addChild(LayerGradient::create({0, 0, 0, 255}, {200, 100, 0, 255}, {-1, -1}));
    frames(1);
    Image img = shoot(director, assets);
    Size v = director->getVisibleSize();
    Color4B topRight = at(img, v.width - 10, v.height - 10);
    Color4B middle = at(img, v.width / 2, v.height / 2);
    Color4B bottomLeft = at(img, 10, 10);
    EXPECT_LT(topRight.r, 10);
    EXPECT_NEAR(middle.r, 100, 4);
    EXPECT_GT(bottomLeft.r, 190);
    EXPECT_NEAR(bottomLeft.g, bottomLeft.r / 2, 3);
    // Everywhere the colour of its place along the direction, to within a level or two.
    const float reach = (v.width + v.height) / 2 / std::sqrt(2.f);
    for (float fx : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f})
        for (float fy : {0.02f, 0.3f, 0.5f, 0.7f, 0.98f}) {
            const float x = v.width * fx, y = v.height * fy;
            const float along = (-(x - v.width / 2) - (y - v.height / 2)) / std::sqrt(2.f);
            const float t = along / (2 * reach) + 0.5f;
            const Color4B got = at(img, x, y);
            EXPECT_NEAR(got.r, 200 * t, 2) << fx << "," << fy;
            EXPECT_NEAR(got.g, 100 * t, 2) << fx << "," << fy;
        }
}
