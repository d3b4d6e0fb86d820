#include "StageFixture.h"

using namespace stage;

namespace {

class LabelTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        font = fontPath();
        if (font.empty()) GTEST_SKIP() << "no TTF font on this machine";
    }
    std::string font;
};

} // namespace

TEST_F(LabelTest, SizeGrowsWithTextAndWrapsAtTheGivenWidth) {
    auto one = Label::createWithTTF("Loading", font, 120);
    auto dots = Label::createWithTTF("Loading...", font, 120);
    EXPECT_GT(one->getContentSize().width, 300);
    EXPECT_GT(dots->getContentSize().width, one->getContentSize().width);
    float lineH = one->getContentSize().height;
    EXPECT_GT(lineH, 100);

    auto twoLines = Label::createWithTTF("Puzzle 7\nMate In 2", font, 50);
    auto oneLine = Label::createWithTTF("Puzzle 7", font, 50);
    EXPECT_NEAR(twoLines->getContentSize().height, 2 * oneLine->getContentSize().height, 1);

    auto wrapped = Label::createWithTTF("Start a new match. A full screen ad might appear.", font,
                                        90, {600, 0}, TextHAlignment::CENTER);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 600);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * lineH * 90 / 120);
}

TEST_F(LabelTest, PictureIsRenderedAgainOnlyWhenTheTextOrStyleChanges) {
    auto scene = runNewScene();
    auto label = Label::createWithTTF("5:00", font, 70);
    label->setPosition(700, 1200);
    scene->addChild(label);
    frames(1);
    EXPECT_EQ(label->getRenderCount(), 1);
    for (int i = 0; i < 10; ++i) {
        label->setString("5:00");
        director->screenshot((assets / "l.png").string());
    }
    EXPECT_EQ(label->getRenderCount(), 1);
    label->setString("4:59");
    frames(1);
    label->setTextColor({255, 0, 0, 255});
    frames(1);
    EXPECT_EQ(label->getRenderCount(), 3);
}

TEST_F(LabelTest, TextIsDrawnInItsColourInsideItsBox) {
    auto scene = runNewScene();
    auto label = Label::createWithTTF("MMMM", font, 200);
    label->setTextColor({0, 255, 0, 255});
    label->enableShadow();
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 1000);
    scene->addChild(label);
    auto path = (assets / "t.png").string();
    ASSERT_TRUE(director->screenshot(path));
    Image img;
    ASSERT_TRUE(img.loadFromFile(path));
    Rect r = label->getWorldRect();
    int green = 0, outside = 0;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x) {
            Color4B c = img.getPixel(x, y);
            if (c.g < 200 || c.r > 50) continue;
            Vec2 d = director->frameToDesign({x + 0.5f, y + 0.5f});
            (r.containsPoint(d) ? green : outside)++;
        }
    EXPECT_GT(green, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(StageTest, MissingFontGivesOneLineAndAPlaceholderBox) {
    ::testing::internal::CaptureStderr();
    auto a = Label::createWithTTF("Hello", "fonts/no_such_font.ttf", 100);
    auto b = Label::createWithTTF("Hello again", "fonts/no_such_font.ttf", 100);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("fonts/no_such_font.ttf"), std::string::npos);
    EXPECT_EQ(err.find("fonts/no_such_font.ttf"), err.rfind("fonts/no_such_font.ttf"));
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_GT(a->getContentSize().width, 100);
    EXPECT_GT(a->getContentSize().height, 50);

    auto scene = runNewScene();
    a->setAnchorPoint({0, 0});
    scene->addChild(a);
    auto path = (assets / "f.png").string();
    ASSERT_TRUE(director->screenshot(path));
    Image img;
    ASSERT_TRUE(img.loadFromFile(path));
    Color4B edge = img.getPixel(0, img.getHeight() - 1);
    EXPECT_EQ(edge, Color4B(255, 0, 255, 255));
}

TEST_F(StageTest, ButtonTitleIsItsDisplayText) {
    auto b = Button::create("rect_btn.png");
    EXPECT_EQ(b->getDisplayText(), "");
    b->setTitleText("Ok");
    EXPECT_EQ(b->getDisplayText(), "Ok");
    EXPECT_EQ(b->getImageName(), "rect_btn.png");
    EXPECT_EQ(b->getChildrenCount(), 0u); // the title is part of the button, not a child
}

// A clock's next second: only the label's place is drawn again, and the frame is the one a
// whole redraw gives; any other change in the same frame draws it whole.
TEST_F(LabelTest, ANewTextRedrawsOnlyItsOwnPlaceAndTheFrameIsTheWholeOne) {
    auto scene = runNewScene();
    scene->addChild(LayerColor::create({0, 0, 120, 255}));
    writePng("stripe.png", 1440, 300, {200, 40, 40, 255});
    auto stripe = Sprite::create("stripe.png");
    stripe->setAnchorPoint({0, 0});
    stripe->setPosition(0, 1000);
    scene->addChild(stripe);
    auto clock = Label::createWithTTF("0:59", font, 90);
    clock->setPosition(720, 1150);
    scene->addChild(clock);
    frames(1);
    clock->setString("1:00:00");
    const std::optional<Rect> area = director->partialRedrawArea();
    ASSERT_TRUE(area);
    // The frame is a quarter of the design size: the label's row, not the frame.
    EXPECT_LT(area->size.width * area->size.height, 360 * 640 / 10);
    EXPECT_GT(area->getMinY(), 0);
    frames(1);
    const auto pixels = [&] {
        const std::string path = (assets / "frame.png").string();
        EXPECT_TRUE(director->screenshot(path)) << director->getLastError();
        Image image;
        EXPECT_TRUE(image.loadFromFile(path));
        return image;
    };
    const Image part = pixels();
    director->setNeedsRedraw();
    frames(1);
    const Image whole = pixels();
    ASSERT_EQ(part.getWidth(), whole.getWidth());
    int differing = 0;
    for (int y = 0; y < whole.getHeight(); ++y)
        for (int x = 0; x < whole.getWidth(); ++x)
            differing += part.getPixel(x, y) != whole.getPixel(x, y);
    EXPECT_EQ(differing, 0);

    clock->setString("1:00:01");
    stripe->setPosition(0, 900);
    EXPECT_FALSE(director->partialRedrawArea());
}
