#include "stage/Director.h"
#include "stage/backend/DirectorImpl.h"

#include <cmath>

namespace stage {

void Director::Impl::fitFrame(int width, int height) {
    frameW = width;
    frameH = height;
    // A frame wider than the widest visible area shows it whole, centred, with bars beside it.
    float aspect = float(height) / float(width);
    float minAspect = minVisibleHeight / designW;
    viewport = {0, 0, float(width), float(height)};
    if (minAspect > 0 && aspect < minAspect) {
        viewport.size.width = std::round(float(height) / minAspect);
        viewport.origin.x = std::floor((float(width) - viewport.size.width) / 2);
    }
    renderer.setTarget(sdlRenderer, frameW, frameH, viewport.size.width / designW, viewport);
    markDirty();
}

void Director::Impl::relayoutScenes() {
    const Size visible = visibleSize();
    bool changed = false;
    // A copy: a scene's relayout may not change the stack, but it may build new scenes.
    auto scenes = stack;
    for (auto& scene : scenes)
        if (scene->getContentSize() != visible) {
            scene->relayout();
            changed = true;
        }
    if (!changed) return;
    // Touches on widgets of the old layout end here.
    touches.clear();
    markDirty();
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    impl_->designW = width;
    impl_->designH = height;
    impl_->fitFrame(impl_->frameW, impl_->frameH);
}

Size Director::getDesignResolutionSize() const {
    return {impl_->designW, impl_->designH};
}

void Director::setMinimumVisibleHeight(float height) {
    impl_->minVisibleHeight = std::max(0.f, height);
    impl_->fitFrame(impl_->frameW, impl_->frameH);
}

Size Director::getFrameSize() const {
    return {float(impl_->frameW), float(impl_->frameH)};
}

Rect Director::getVisibleFrameRect() const {
    return impl_->viewport;
}

float Director::getFrameScale() const {
    return impl_->viewport.size.width / impl_->designW;
}

Size Director::getVisibleSize() const {
    return impl_->visibleSize();
}

Vec2 Director::getVisibleOrigin() const {
    return {0, 0};
}

Rect Director::getSafeAreaRect() const {
    if (impl_->hasSafeArea) return impl_->safeArea;
    Size v = getVisibleSize();
    return {0, 0, v.width, v.height};
}

void Director::setSafeAreaRect(const Rect& rect) {
    impl_->hasSafeArea = true;
    impl_->safeArea = rect;
}

void Director::clearSafeAreaRect() {
    impl_->hasSafeArea = false;
}

Vec2 Director::frameToDesign(Vec2 p) const {
    const Rect& v = impl_->viewport;
    float s = getFrameScale();
    return {(p.x - v.origin.x) / s, (v.origin.y + v.size.height - p.y) / s};
}

Vec2 Director::designToFrame(Vec2 d) const {
    const Rect& v = impl_->viewport;
    float s = getFrameScale();
    return {v.origin.x + d.x * s, v.origin.y + v.size.height - d.y * s};
}

} // namespace stage
