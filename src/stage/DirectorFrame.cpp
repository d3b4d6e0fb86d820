#include "stage/Clock.h"
#include "stage/Director.h"
#include "stage/TextureCache.h"
#include "stage/backend/DirectorImpl.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace stage {
namespace {

void collectTicking(Node* n, std::vector<RefPtr<Node>>& out) {
    if (n->hasActionsOrTimers()) out.emplace_back(n);
    for (auto& c : n->getChildren())
        collectTicking(c, out);
}

void collect(Node* n, const Transform& parent, unsigned parentOpacity, std::vector<DrawItem>& out) {
    if (!n->isVisible()) return;
    Transform world = parent * n->getNodeToParentTransform() * n->getDrawAdjustment();
    unsigned opacity = parentOpacity * n->getOpacity() / 255;
    const auto& children = n->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], world, opacity, out);
    out.push_back({n, world, static_cast<uint8_t>(opacity)});
    for (; i < children.size(); ++i)
        collect(children[i], world, opacity, out);
}

} // namespace

std::vector<DrawItem> collectDrawList(Node* root) {
    std::vector<DrawItem> items;
    if (!root) return items;
    collect(root, Transform{}, 255, items);
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
    });
    return items;
}

bool Director::Impl::render() {
    if (!sdlRenderer) return false;
    // Where only a part changed and the target kept the last frame, that part alone is drawn.
    const bool part = dirty && areaOnly && keepsPixels && frameHeld;
    if (part)
        renderer.beginArea(area, Color4B::BLACK);
    else
        renderer.clear(Color4B::BLACK);
    for (auto& item : collectDrawList(running()))
        item.node->draw(renderer, item.world, item.opacity);
    focus.drawRing(renderer, running(), viewport.size.width / designW);
    if (part) renderer.endArea();
    frameHeld = true;
    ++drawn;
    return true;
}

void Director::Impl::present() {
    if (backend == Backend::WINDOW) renderer.present();
}

void Director::runFrame() {
    Impl& d = *impl_;
    double dt = d.interval;
    if (d.backend == Impl::Backend::WINDOW) {
        int64_t now = Clock::nowNanoseconds();
        dt =
            d.lastFrameNs ? std::clamp((now - d.lastFrameNs) / 1e9, 0.0, d.maxFrameDt) : d.interval;
        d.lastFrameNs = now;
    } else {
        Clock::advanceVirtual(int64_t(d.interval * 1e9 + 0.5));
    }
    d.dt = float(dt);
    ++d.frames;
    d.applySceneOps();
    d.relayoutScenes();
    if (d.stopped) return;
    TextureCache::getInstance()->deliverFinishedLoads();
    d.applySceneOps();
    d.relayoutScenes();
    std::vector<RefPtr<Node>> ticking;
    if (Scene* s = d.running()) collectTicking(s, ticking);
    for (auto& n : ticking)
        if (n->isRunning()) n->stepTimers(dt);
    for (auto& n : ticking)
        if (n->isRunning()) n->stepActions(dt);
    if (d.dirty && d.render()) {
        d.dirty = d.areaOnly = false;
        d.present();
    }
}

namespace {

void minimumWork(const Node* n, double& next) {
    next = std::min(next, n->secondsToNextWork());
    for (const auto& c : n->getChildren())
        if (next > 0) minimumWork(c, next);
}

// A sleeping window still looks around this often.
constexpr double MAX_SLEEP = 0.5;
constexpr double LONGEST_MOVING_FRAME = 0.25;

} // namespace

double Director::secondsToNextWork() const {
    Impl& d = *impl_;
    if (d.woken.exchange(false) || d.dirty || !d.pending.empty() ||
        TextureCache::getInstance()->getPendingAsyncCount() > 0)
        return 0;
    double next = std::numeric_limits<double>::infinity();
    if (Scene* s = d.running()) minimumWork(s, next);
    return next;
}

void Director::wakeUp() {
    getInstance()->impl_->woken.store(true);
    wakeWindowLoop();
}

int Director::runMainLoop(const std::function<bool()>& quitRequested) {
    Impl& d = *impl_;
    while (!d.ended) {
        int64_t start = Clock::nowNanoseconds();
        if (!pollEvents() || (quitRequested && quitRequested())) {
            // Leaving is going to the background for good: the app saves while its scene runs.
            applicationDidEnterBackground();
            end();
            d.applySceneOps();
            break;
        }
        runFrame();
        if (d.backend != Impl::Backend::WINDOW) continue;
        // Until the next frame while something moves, else until the next timer; input wakes.
        const double wait = std::clamp(secondsToNextWork(), d.interval, MAX_SLEEP);
        // Nothing moved during a long sleep, so the frame after it may see its whole length.
        d.maxFrameDt = std::max(LONGEST_MOVING_FRAME, wait + d.interval);
        int64_t spent = Clock::nowNanoseconds() - start;
        int waitMs = int((wait * 1e9 - double(spent)) / 1e6);
        if (waitMs > 0) waitForWindowEvent(waitMs);
    }
    return 0;
}

bool Director::pollEvents() {
    if (impl_->backend != Impl::Backend::WINDOW) return !impl_->ended;
    return pumpWindowEvents(*this, *impl_);
}

bool Director::screenshot(const std::string& path) {
    Impl& d = *impl_;
    if (!d.sdlRenderer) {
        d.lastError = "no backend to take a screenshot from";
        return false;
    }
    // A target that kept its pixels holds the frame already.
    if (d.dirty || !d.keepsPixels || !d.frameHeld) d.render();
    bool ok = writeFramePng(d, path);
    d.present();
    d.dirty = d.areaOnly = false;
    return ok;
}

} // namespace stage
