#include "StageFixture.h"

#include "stage/backend/DirectorImpl.h"

using namespace stage;

namespace {

std::vector<std::string> drawOrder(Node* root) {
    std::vector<std::string> names;
    for (auto& item : collectDrawList(root))
        if (!item.node->getName().empty()) names.push_back(item.node->getName());
    return names;
}

RefPtr<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

} // namespace

TEST_F(StageTest, ChildrenDrawByLocalZThenInsertionAndGlobalZWins) {
    auto root = named("root");
    root->addChild(named("a"), 1);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), 1);
    root->addChild(named("under"), -1);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"under", "root", "b", "a", "c"}));

    // Re-ordering to the same z moves a node after its equals.
    root->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"under", "root", "b", "a", "c"}));
    root->getChildByName("b")->setLocalZOrder(2);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"under", "root", "a", "c", "b"}));

    // A raised global z draws above the whole tree, children included.
    auto deep = named("deep");
    root->getChildByName("under")->addChild(deep);
    deep->setGlobalZOrder(10000);
    EXPECT_EQ(drawOrder(root).back(), "deep");
}

TEST_F(StageTest, LookupAndRemovalByNameAndTag) {
    auto root = Node::create();
    for (int i = 0; i < 3; ++i)
        root->addChild(named("HINT"), 99, 900 + i);
    root->addChild(named("OTHER"));
    EXPECT_EQ(root->getChildByTag(901)->getName(), "HINT");
    EXPECT_EQ(root->getChildByTag(5), nullptr);
    EXPECT_EQ(root->removeChildrenByName("HINT"), 3);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    root->removeChildByName("OTHER");
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->removeChildByName("missing"); // nothing to remove is harmless
}

TEST_F(StageTest, HolderKeepsNodeAliveAfterRemovalFromParent) {
    auto parent = Node::create();
    RefPtr<Button> held = Button::create("none.png");
    parent->addChild(held);
    EXPECT_EQ(held->getReferenceCount(), 2);
    held->removeFromParent();
    EXPECT_EQ(held->getReferenceCount(), 1);
    EXPECT_EQ(held->getParent(), nullptr);
    parent->addChild(held); // can be added again
    EXPECT_EQ(held->getParent(), parent.get());

    // Adding to another parent moves it; adding it below itself is refused.
    auto other = Node::create();
    other->addChild(held);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    ::testing::internal::CaptureStderr();
    held->addChild(other);
    held->addChild(held);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(held->getChildrenCount(), 0u);
    EXPECT_EQ(other->getParent(), nullptr);
}

TEST_F(StageTest, WorldRectFollowsAnchorsScalesAndParents) {
    auto scene = runNewScene();
    auto box = Node::create();
    box->setContentSize({200, 100});
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(1000, 500);
    box->setScale(2);
    scene->addChild(box);
    EXPECT_EQ(box->getWorldRect(), Rect(800, 500, 400, 200));

    auto child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(100, 50); // the middle of the parent's content box
    box->addChild(child);
    EXPECT_EQ(child->getWorldRect(), Rect(1000, 600, 20, 20));
    EXPECT_EQ(child->convertToNodeSpace({1010, 610}), Vec2(5, 5));
}

TEST_F(StageTest, LayerScalesAroundItsAnchorButKeepsItsCornerAtThePosition) {
    auto scene = runNewScene();
    Size v = director->getVisibleSize();
    auto layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->getWorldRect(), Rect(0, 0, v.width, v.height));
    // Scaled around the top centre: the top edge and the centre line stay put.
    layer->setAnchorPoint({0.5f, 1});
    layer->setScale(0.75f);
    Rect r = layer->getWorldRect();
    EXPECT_FLOAT_EQ(r.getMidX(), v.width / 2);
    EXPECT_FLOAT_EQ(r.getMaxY(), v.height);
    EXPECT_FLOAT_EQ(r.size.width, v.width * 0.75f);
}

TEST_F(StageTest, OpacityCascadesAndVisibilityCountsAncestors) {
    auto scene = runNewScene();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_FALSE(child->isEffectivelyVisible()); // not in the running scene yet
    scene->addChild(parent);
    EXPECT_TRUE(child->isEffectivelyVisible());
    parent->setVisible(false);
    EXPECT_FALSE(child->isEffectivelyVisible());
    EXPECT_TRUE(child->isVisible());
}

TEST_F(StageTest, DescriptionIsTheClassName) {
    struct MenuScene : Layer {};
    EXPECT_EQ(Sprite::create()->getDescription(), "Sprite");
    EXPECT_EQ(LayerColor::create(Color4B::BLACK)->getDescription(), "LayerColor");
    EXPECT_EQ(Button::create("x.png")->getDescription(), "Button");
    EXPECT_EQ(makeRef<MenuScene>()->getDescription(), "MenuScene");
}
