#pragma once
#include "stage/Director.h"
#include "stage/KeyFocus.h"
#include "stage/Widget.h"
#include "stage/backend/Renderer.h"
#include "stage/backend/RendererChoice.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace stage {

// The Director's state, shared by its files (scene stack, frame loop, input, backends).
struct Director::Impl {
    enum class Backend { NONE, WINDOW, HEADLESS };
    enum class SceneOp { RUN, REPLACE, REPLACE_ALL, PUSH, POP, END };

    Backend backend = Backend::NONE;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Surface* surface = nullptr; // headless target
    Renderer renderer;
    int frameW = 1440, frameH = 2560;
    float designW = 1440, designH = 2560;
    float minVisibleHeight = 0;
    Rect viewport{0, 0, 1440, 2560}; // the visible area in frame pixels
    bool hasSafeArea = false;
    Rect safeArea;
    std::string lastError;

    std::vector<RefPtr<Scene>> stack;
    std::deque<std::pair<SceneOp, RefPtr<Scene>>> pending;
    bool ended = false;

    double interval = 1.0 / 60;
    bool stopped = false;
    uint64_t frames = 0, drawn = 0;
    float dt = 0;
    int64_t lastFrameNs = 0;
    double maxFrameDt = 0.25; // longer after an idle sleep, when nothing moved
    bool dirty = true;
    // Only `area` (frame pixels) changed since the last frame drawn; every other change clears
    // it (markDirty), and a target that keeps its pixels then draws that part alone.
    bool areaOnly = false;
    Rect area;
    // The target keeps the last frame's pixels (SDL's software renderer, the headless surface);
    // an accelerated renderer's next frame starts undefined.
    bool keepsPixels = false;
    bool frameHeld = false; // a whole frame has been drawn into the current target
    void markDirty() {
        dirty = true;
        areaOnly = false;
    }
    mutable std::atomic<bool> woken{false};

    std::map<int, std::vector<RefPtr<Widget>>> touches;
    KeyFocus focus;
    // Keys whose going down the focus used: their release is not handed on.
    std::set<KeyCode> usedKeys;
    std::map<int, std::function<bool()>> busyChecks;
    int nextBusyId = 1;
    std::function<void()> onBackground, onForeground;

    Scene* running() const { return stack.empty() ? nullptr : stack.back().get(); }
    Size visibleSize() const {
        return {designW, designW * viewport.size.height / viewport.size.width};
    }
    // Takes a new frame size: visible area, scale and the renderer's target.
    void fitFrame(int width, int height);
    // Scenes built for another visible size lay themselves out again.
    void relayoutScenes();
    void applySceneOps();
    void endAllScenes();
    // Draws the running scene into the current target; true if something was drawn.
    bool render();
    void present();
};

// One drawable node with its world transform and displayed opacity, in drawing order.
struct DrawItem {
    Node* node;
    Transform world;
    uint8_t opacity;
};
std::vector<DrawItem> collectDrawList(Node* root);
// Touch-taking widgets under a point, topmost first (by global z, then drawing order).
std::vector<RefPtr<Widget>> widgetsAt(Node* root, Vec2 p);

// Translates pending SDL window events into Director calls; false once the window was closed.
bool pumpWindowEvents(Director& director, Director::Impl& impl);
// Takes the window's new size after the user or the system resized it.
void windowResized(Director::Impl& impl);
// Sleeps up to `ms` milliseconds, waking early when a window event arrives.
void waitForWindowEvent(int ms);
// Ends such a sleep from any thread.
void wakeWindowLoop();
// Writes a PNG of what the renderer holds; false with the reason in impl.lastError.
bool writeFramePng(Director::Impl& impl, const std::string& path);

} // namespace stage
