#pragma once
#include "stage/Ref.h"
#include "stage/Types.h"

#include "stage/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Action;
class Renderer;
struct NodeTimers;
enum class KeyCode : int;

// A node of the scene tree: position in its parent's content box (origin bottom left, y up),
// anchor, content size, scale, opacity (cascading to children), visibility, z-orders, name, tag,
// running actions and scheduled callbacks. A parent retains its children. A node that leaves the
// tree stops its actions and timers. Main thread only.
struct TextHeights {
    float set = 0, drawn = 0;
};

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;

    // Called by create(); subclasses build their content here. False means creation failed.
    virtual bool init() { return true; }

    // Class name for tree dumps ("Sprite", "Label", or the subclass name).
    virtual std::string getDescription() const;
    // Image file shown (sprites, buttons) and text shown (labels, button titles); empty if none.
    virtual std::string getImageName() const { return {}; }
    virtual std::string getDisplayText() const { return {}; }
    // The font height of the shown text as given and as drawn in world (design) units after
    // every scale on the way (a text shrunk to fit counts as drawn); zeros when no text is shown.
    virtual TextHeights getTextHeights() const { return {}; }

    // Geometry.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // The x scale (as getScaleX); scenes use one uniform scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Layers and scenes keep their bottom-left corner at the position and scale around the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Box of the content in the parent's coordinates, and in world (design) coordinates.
    Rect getBoundingBox() const;
    Rect getWorldRect() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;

    // Appearance.
    void setVisible(bool v);
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible and it is in the running scene.
    bool isEffectivelyVisible() const;
    void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity multiplied by every ancestor's.
    uint8_t getDisplayedOpacity() const;
    void setColor(Color3B c);
    Color3B getColor() const { return color_; }

    // Z-orders: children draw by local z then insertion; global z reorders across the tree.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZ_; }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    bool hasTag() const { return tag_ != INVALID_TAG; }

    // Tree.
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZ);
    void addChild(RefPtr<Node> child, int localZ, int tag);
    void addChild(RefPtr<Node> child, int localZ, const std::string& name);
    // Children in drawing order (local z, then insertion).
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // With cleanup the removed node's actions and timers stop (the default).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    // Removes every direct child with that name; returns how many.
    int removeChildrenByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();

    // Actions (see stage/Action.h). The node keeps the action until it ends or is stopped.
    Action* runAction(RefPtr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // Actions that end on their own (repeat-forever ones excluded).
    size_t getNumberOfRunningFiniteActions() const;

    // Scheduling. update(dt) runs every frame after scheduleUpdate(); a timer runs every interval
    // seconds, (repeat + 1) times or for ever with REPEAT_FOREVER, first after delay seconds.
    // A window sleeps while nothing is due: an EVERY_FRAME update keeps frames coming, a
    // WHEN_AWAKE one runs on the frames that run anyway (a timer, input, Director::wakeUp()).
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    enum class UpdateMode { EVERY_FRAME, WHEN_AWAKE };
    using TimerCallback = std::function<void(float)>;
    virtual void update(float dt);
    void scheduleUpdate(UpdateMode mode = UpdateMode::EVERY_FRAME);
    void unscheduleUpdate();
    void schedule(TimerCallback cb, float interval, const std::string& key);
    void schedule(TimerCallback cb, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Stops the per-frame update and every timer of this node.
    void unscheduleAllCallbacks();

    // Key release listener, called for every key released while the node is running.
    using KeyCallback = std::function<void(KeyCode)>;
    void setOnKeyReleased(KeyCallback cb) { keyReleased_ = std::move(cb); }
    const KeyCallback& getOnKeyReleased() const { return keyReleased_; }
    // Keys whose release this node uses itself (a screen's arrows stepping through a game): the
    // keyboard focus leaves them alone while the node runs.
    using KeyClaim = std::function<bool(KeyCode)>;
    void setKeyClaim(KeyClaim claim) { keyClaim_ = std::move(claim); }
    const KeyClaim& getKeyClaim() const { return keyClaim_; }

    // Drawing, called by the renderer with this node's world transform and displayed opacity.
    virtual void draw(Renderer& renderer, const Transform& world, uint8_t opacity);
    // Extra transform applied when drawing this node and its subtree only (pressed zoom);
    // hit tests and geometry queries ignore it.
    virtual Transform getDrawAdjustment() const { return {}; }

    // Frame internals used by the Director.
    void stepActions(double dt);
    void stepTimers(double dt);
    bool hasActionsOrTimers() const;
    // Seconds until this node has work to do: 0 for a running action or an EVERY_FRAME update,
    // the time to its next timer otherwise, infinity when nothing is scheduled.
    double secondsToNextWork() const;

protected:
    Color3B color_ = Color3B::WHITE;

private:
    void insertChild(RefPtr<Node> child, int localZ);
    void sortChildren() const;
    void setParent(Node* p) { parent_ = p; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    uint8_t opacity_ = 255;
    int localZ_ = 0;
    float globalZ_ = 0;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;
    std::string name_;
    int tag_ = INVALID_TAG;
    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenSorted_ = true;
    std::vector<RefPtr<Action>> actions_;
    std::unique_ptr<NodeTimers> timers_;
    KeyCallback keyReleased_;
    KeyClaim keyClaim_;
};

} // namespace stage
