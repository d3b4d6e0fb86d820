#include "stage/Director.h"

#include "stage/Immortal.h"
#include "stage/TextureCache.h"
#include "stage/backend/DirectorImpl.h"

#include <algorithm>
#include <cmath>

namespace stage {

Director* Director::getInstance() {
    static Immortal<Director> director;
    return &director.get();
}

Director::Director() : impl_(std::make_unique<Impl>()) {}

Director::~Director() = default;

const std::string& Director::getLastError() const {
    return impl_->lastError;
}

bool Director::isHeadless() const {
    return impl_->backend == Impl::Backend::HEADLESS;
}

bool Director::hasBackend() const {
    return impl_->backend != Impl::Backend::NONE;
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (scene) impl_->pending.emplace_back(Impl::SceneOp::RUN, std::move(scene));
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (scene) impl_->pending.emplace_back(Impl::SceneOp::REPLACE, std::move(scene));
}

void Director::pushScene(RefPtr<Scene> scene) {
    if (scene) impl_->pending.emplace_back(Impl::SceneOp::PUSH, std::move(scene));
}

void Director::replaceAllScenes(RefPtr<Scene> scene) {
    if (scene) impl_->pending.emplace_back(Impl::SceneOp::REPLACE_ALL, std::move(scene));
}

void Director::popScene() {
    impl_->pending.emplace_back(Impl::SceneOp::POP, nullptr);
}

void Director::end() {
    impl_->pending.emplace_back(Impl::SceneOp::END, nullptr);
}

Scene* Director::getRunningScene() const {
    return impl_->running();
}

size_t Director::getSceneStackSize() const {
    return impl_->stack.size();
}

bool Director::isSceneChangePending() const {
    return !impl_->pending.empty();
}

bool Director::hasEnded() const {
    return impl_->ended;
}

namespace {

void leave(Scene* s, bool cleanup) {
    if (s->isRunning()) s->onExit();
    if (cleanup) s->cleanup();
}

} // namespace

void Director::Impl::applySceneOps() {
    while (!pending.empty()) {
        auto [op, scene] = std::move(pending.front());
        pending.pop_front();
        if (ended) continue;
        if (op == SceneOp::RUN && !stack.empty()) op = SceneOp::REPLACE;
        switch (op) {
        case SceneOp::RUN:
        case SceneOp::PUSH:
            if (Scene* top = running()) leave(top, false);
            stack.push_back(scene);
            break;
        case SceneOp::REPLACE:
            if (!stack.empty()) {
                RefPtr<Scene> old = stack.back();
                stack.pop_back();
                leave(old, true);
            }
            stack.push_back(scene);
            break;
        case SceneOp::REPLACE_ALL:
            endAllScenes();
            stack.push_back(scene);
            break;
        case SceneOp::POP:
            if (!stack.empty()) {
                RefPtr<Scene> old = stack.back();
                stack.pop_back();
                leave(old, true);
            }
            if (stack.empty()) ended = true;
            break;
        case SceneOp::END:
            endAllScenes();
            ended = true;
            break;
        }
        touches.clear();
        focus.sceneChanged();
        if (Scene* top = running(); top && !ended && !top->isRunning()) top->onEnter();
        markDirty();
    }
}

void Director::Impl::endAllScenes() {
    while (!stack.empty()) {
        RefPtr<Scene> s = stack.back();
        stack.pop_back();
        leave(s, true);
    }
    touches.clear();
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) impl_->interval = seconds;
}

double Director::getAnimationInterval() const {
    return impl_->interval;
}

void Director::stopAnimation() {
    impl_->stopped = true;
}

void Director::startAnimation() {
    impl_->stopped = false;
    impl_->lastFrameNs = 0;
    impl_->markDirty();
}

bool Director::isAnimationStopped() const {
    return impl_->stopped;
}

uint64_t Director::getTotalFrames() const {
    return impl_->frames;
}

float Director::getDeltaTime() const {
    return impl_->dt;
}

void Director::setNeedsRedraw() {
    impl_->markDirty();
}

namespace {
// Frame pixels of a world rect, grown to whole pixels and a little beyond for anti-aliased edges.
Rect framePixelsOf(const Director& director, const Rect& world) {
    constexpr float EDGE = 2;
    const Vec2 a = director.designToFrame({world.getMinX(), world.getMinY()});
    const Vec2 b = director.designToFrame({world.getMaxX(), world.getMaxY()});
    const float x0 = std::floor(std::min(a.x, b.x)) - EDGE,
                y0 = std::floor(std::min(a.y, b.y)) - EDGE;
    const float x1 = std::ceil(std::max(a.x, b.x)) + EDGE,
                y1 = std::ceil(std::max(a.y, b.y)) + EDGE;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect unionOf(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

void Director::redrawWithin(const Rect& before, const std::function<Rect()>& change) {
    Impl& d = *impl_;
    const bool wasDirty = d.dirty, wasAreaOnly = d.areaOnly;
    const Rect wasArea = d.area;
    const Rect after = change();
    // A frame drawn whole anyway stays so.
    if (wasDirty && !wasAreaOnly) return;
    Rect area = unionOf(framePixelsOf(*this, before), framePixelsOf(*this, after));
    if (wasAreaOnly) area = unionOf(area, wasArea);
    d.dirty = true;
    d.areaOnly = true;
    d.area = area;
}

std::optional<Rect> Director::partialRedrawArea() const {
    const Impl& d = *impl_;
    if (!d.dirty || !d.areaOnly || !d.keepsPixels) return std::nullopt;
    return d.area;
}

bool Director::needsRedraw() const {
    return impl_->dirty;
}

uint64_t Director::getDrawnFrames() const {
    return impl_->drawn;
}

namespace {

size_t countFinite(Node* n) {
    size_t c = n->getNumberOfRunningFiniteActions();
    for (auto& child : n->getChildren())
        c += countFinite(child);
    return c;
}

} // namespace

size_t Director::getRunningFiniteActionCount() const {
    Scene* s = impl_->running();
    return s ? countFinite(s) : 0;
}

int Director::addBusyCheck(std::function<bool()> check) {
    int id = impl_->nextBusyId++;
    if (check) impl_->busyChecks[id] = std::move(check);
    return id;
}

void Director::removeBusyCheck(int id) {
    impl_->busyChecks.erase(id);
}

bool Director::isBusy() const {
    return std::any_of(impl_->busyChecks.begin(), impl_->busyChecks.end(),
                       [](auto& entry) { return entry.second(); });
}

bool Director::isIdle() const {
    return getRunningFiniteActionCount() == 0 && !isSceneChangePending() &&
           TextureCache::getInstance()->getPendingAsyncCount() == 0 && !isBusy();
}

void Director::setOnDidEnterBackground(std::function<void()> fn) {
    impl_->onBackground = std::move(fn);
}

void Director::setOnWillEnterForeground(std::function<void()> fn) {
    impl_->onForeground = std::move(fn);
}

void Director::applicationDidEnterBackground() {
    if (impl_->onBackground) impl_->onBackground();
}

void Director::applicationWillEnterForeground() {
    if (impl_->onForeground) impl_->onForeground();
}

} // namespace stage
