#pragma once
#include "stage/Input.h"
#include "stage/Ref.h"
#include "stage/Scene.h"
#include "stage/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {

template <class T> class Immortal;
class Image;
class Widget;

// The frame loop and scene stack of the program, and the one place that owns the backend: an
// SDL window with an accelerated renderer (software fallback), or headless rendering into an
// off-screen surface with the virtual clock and muted audio. Scene changes (run, replace, push,
// pop, end) take effect at the start of the next frame. The design resolution uses the
// fixed-width policy: the visible width is the design width and the visible height follows the
// frame's aspect ratio, down to a minimum height; a wider frame shows the visible area whole and
// centred, with bars beside it that only full-screen layers fill. When the frame changes size,
// every scene on the stack relayouts before the next frame is drawn. Main thread only.
class Director {
public:
    static Director* getInstance();

    // Backends. False, with a one-line reason in getLastError(), when the backend cannot start.
    // A resizable window; fullscreen covers the whole screen instead.
    bool initWindow(const std::string& title, int width, int height, bool fullscreen = false);
    bool initHeadless(int width, int height);
    bool isHeadless() const;
    bool hasBackend() const;
    // Frees scenes, renderer, window and audio. The Director can be initialised again after.
    void shutdown();
    const std::string& getLastError() const;
    // The window's icon (title bar, task switcher); false without a window.
    bool setWindowIcon(const Image& icon);
    // Size of the primary display's usable area; false when no display is reachable.
    static bool queryDisplaySize(int& width, int& height);

    // A new frame size: the window's (which the window's own resizing also reports) or the
    // headless frame's. False, with a reason, when the size is out of range.
    bool setFrameSize(int width, int height);

    // Screen model.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const;
    // The visible height never goes below this (design units; 0, the default: no minimum).
    void setMinimumVisibleHeight(float height);
    Size getFrameSize() const;
    // Where the visible area lies in the frame, in frame pixels (origin top left).
    Rect getVisibleFrameRect() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The part of the visible area free of notches and bars: all of it on the desktop unless a
    // host sets it.
    Rect getSafeAreaRect() const;
    void setSafeAreaRect(const Rect& rect);
    void clearSafeAreaRect();
    // Frame pixels (origin top left, y down) <-> design units (origin bottom left, y up).
    Vec2 frameToDesign(Vec2 framePixel) const;
    Vec2 designToFrame(Vec2 design) const;
    // Frame pixels per design unit.
    float getFrameScale() const;

    // Scene stack.
    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    void pushScene(RefPtr<Scene> scene);
    // The scene in place of the whole stack; none of the scenes below the top enters again.
    void replaceAllScenes(RefPtr<Scene> scene);
    // Popping the last scene ends the program.
    void popScene();
    void end();
    Scene* getRunningScene() const;
    size_t getSceneStackSize() const;
    bool isSceneChangePending() const;
    // True once end() has taken effect (or the window was closed).
    bool hasEnded() const;

    // Frames.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    // One frame: advance the clock (exactly one interval when headless), apply a pending scene
    // change, deliver finished texture loads, run updates, timers and actions, and draw if
    // anything changed.
    void runFrame();
    // Window loop until the program ends: a frame every interval while something moves, else
    // asleep until the next timer, an event or wakeUp() (half a second at most, so that
    // quitRequested is seen). Closing the window, or quitRequested() turning true, fires the
    // did-enter-background hook while the running scene is still there, then ends. Returns 0.
    int runMainLoop(const std::function<bool()>& quitRequested = {});
    // Seconds until the running scene has work to do (Node::secondsToNextWork); 0 while a
    // redraw, a scene change, a texture load or a wake-up waits.
    double secondsToNextWork() const;
    // From any thread: the main thread has something to pick up (an engine move); a sleeping
    // window loop runs a frame at once.
    static void wakeUp();
    // Processes pending window events (mouse, touch, keys, quit). False once quit was asked.
    bool pollEvents();
    // While stopped, runFrame() draws nothing and the clock does not drive timers or actions.
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const;
    uint64_t getTotalFrames() const;
    float getDeltaTime() const;
    // Something on screen changed; the next frame draws.
    void setNeedsRedraw();
    // Only what lies within `before` and the area change() returns (world design units) changes;
    // where the target keeps its pixels the next frame is drawn there alone, unless something
    // else changed too.
    void redrawWithin(const Rect& before, const std::function<Rect()>& change);
    bool needsRedraw() const;
    // The next frame is drawn in part only, within this area (frame pixels); for tests.
    std::optional<Rect> partialRedrawArea() const;
    // Frames actually drawn since start (for idle measurements).
    uint64_t getDrawnFrames() const;
    // Writes a PNG of the current frame (drawing it if needed). False with a reason on failure.
    bool screenshot(const std::string& path);

    // Input in design units, as the host or the window delivers it.
    void dispatchTouchBegan(int id, Vec2 design);
    void dispatchTouchMoved(int id, Vec2 design);
    void dispatchTouchEnded(int id, Vec2 design);
    void dispatchTouchCancelled(int id, Vec2 design);
    void dispatchKeyReleased(KeyCode key);
    // A key going down moves or presses the keyboard focus (see KeyFocus); when it does, its
    // release goes to no key listener.
    void dispatchKeyPressed(const KeyPress& key);
    // Typed text (UTF-8) for the focused widget or the first one that takes text.
    void dispatchTextInput(const std::string& text);
    Widget* getFocusedWidget() const;
    void setFocusedWidget(Widget* widget);
    bool isFocusRingShown() const;

    // State for automation: running finite actions in the running scene (repeat-forever ones
    // excluded), busy checks the game registers (engine thinking, move queued), and all of it.
    size_t getRunningFiniteActionCount() const;
    int addBusyCheck(std::function<bool()> check);
    void removeBusyCheck(int id);
    bool isBusy() const;
    // No finite action, no pending scene change, no texture load in flight, no busy check true.
    bool isIdle() const;

    // App lifecycle hooks the game sets and the host fires.
    void setOnDidEnterBackground(std::function<void()> fn);
    void setOnWillEnterForeground(std::function<void()> fn);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    struct Impl;

private:
    friend class Immortal<Director>;
    Director();
    ~Director();
    std::unique_ptr<Impl> impl_;
};

} // namespace stage
