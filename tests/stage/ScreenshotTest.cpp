#include "StageFixture.h"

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
