#include "stage/Director.h"
#include "stage/backend/DirectorImpl.h"

namespace stage {

std::vector<RefPtr<Widget>> widgetsAt(Node* root, Vec2 p) {
    std::vector<RefPtr<Widget>> out;
    auto items = collectDrawList(root);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* w = dynamic_cast<Widget*>(it->node);
        if (w && w->acceptsTouches() && w->hitTest(p)) out.emplace_back(w);
    }
    return out;
}

namespace {

void collectKeyListeners(Node* n, std::vector<RefPtr<Node>>& out) {
    if (n->getOnKeyReleased()) out.emplace_back(n);
    for (auto& c : n->getChildren())
        collectKeyListeners(c, out);
}

} // namespace

void Director::dispatchTouchBegan(int id, Vec2 p) {
    if (impl_->focus.isRingShown()) setNeedsRedraw();
    impl_->focus.touched();
    if (impl_->touches.count(id)) dispatchTouchCancelled(id, p);
    std::vector<RefPtr<Widget>> claimed;
    for (auto& w : widgetsAt(impl_->running(), p)) {
        // An earlier callback may have changed the tree.
        if (!w->acceptsTouches() || !w->hitTest(p)) continue;
        claimed.push_back(w);
        w->handleTouch(TouchEventType::BEGAN, p);
        if (w->isSwallowTouches()) break;
    }
    if (!claimed.empty()) impl_->touches[id] = std::move(claimed);
}

void Director::dispatchTouchMoved(int id, Vec2 p) {
    auto it = impl_->touches.find(id);
    if (it == impl_->touches.end()) return;
    auto targets = it->second;
    for (auto& w : targets)
        if (w->isRunning()) w->handleTouch(TouchEventType::MOVED, p);
}

void Director::dispatchTouchEnded(int id, Vec2 p) {
    auto it = impl_->touches.find(id);
    if (it == impl_->touches.end()) return;
    auto targets = std::move(it->second);
    impl_->touches.erase(it);
    for (auto& w : targets)
        if (w->isRunning()) w->handleTouch(TouchEventType::ENDED, p);
}

void Director::dispatchTouchCancelled(int id, Vec2 p) {
    auto it = impl_->touches.find(id);
    if (it == impl_->touches.end()) return;
    auto targets = std::move(it->second);
    impl_->touches.erase(it);
    for (auto& w : targets)
        if (w->isRunning()) w->handleTouch(TouchEventType::CANCELED, p);
}

void Director::dispatchKeyPressed(const KeyPress& key) {
    if (impl_->focus.keyPressed(impl_->running(), key)) {
        impl_->usedKeys.insert(key.code);
        setNeedsRedraw();
    }
}

void Director::dispatchTextInput(const std::string& text) {
    if (impl_->focus.textInput(impl_->running(), text)) setNeedsRedraw();
}

Widget* Director::getFocusedWidget() const {
    return impl_->focus.focused(impl_->running());
}

bool Director::isFocusRingShown() const {
    return impl_->focus.isRingShown() && getFocusedWidget();
}

void Director::setFocusedWidget(Widget* widget) {
    impl_->focus.focus(widget);
    setNeedsRedraw();
}

void Director::dispatchKeyReleased(KeyCode key) {
    if (impl_->usedKeys.erase(key)) return;
    std::vector<RefPtr<Node>> listeners;
    if (Scene* s = impl_->running()) collectKeyListeners(s, listeners);
    for (auto& n : listeners) {
        if (!n->isRunning() || !n->getOnKeyReleased()) continue;
        auto cb = n->getOnKeyReleased();
        cb(key);
    }
}

} // namespace stage
