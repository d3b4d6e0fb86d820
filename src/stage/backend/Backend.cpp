#include "stage/AudioEngine.h"
#include "stage/Clock.h"
#include "stage/Director.h"
#include "stage/Image.h"
#include "stage/TextureCache.h"
#include "stage/backend/DirectorImpl.h"

#include <SDL.h>
#include <SDL_image.h>

namespace stage {
namespace {

constexpr int MIN_FRAME = 16, MAX_FRAME = 8192;

bool validFrame(int w, int h) {
    return w >= MIN_FRAME && h >= MIN_FRAME && w <= MAX_FRAME && h <= MAX_FRAME;
}

void initImageCodecs() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

// A software renderer drawing into a new off-screen surface of that size.
bool makeHeadlessTarget(Director::Impl& d, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        d.lastError = std::string("cannot create the off-screen renderer: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // Textures made for the old renderer go with it, even if the new one reuses its address.
    d.renderer.setTarget(nullptr, d.frameW, d.frameH, 1, d.viewport);
    if (d.sdlRenderer) SDL_DestroyRenderer(d.sdlRenderer);
    if (d.surface) SDL_FreeSurface(d.surface);
    d.surface = surface;
    d.sdlRenderer = renderer;
    d.keepsPixels = true;
    d.frameHeld = false;
    d.fitFrame(width, height);
    return true;
}

bool isSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

// Video for a window, on the display the environment names: without one SDL falls back to
// drivers that show nothing (the program would run unseen), and its probes of displays that
// are not there print their own complaints. Wayland comes first where both are named (X11
// through Xwayland is scaled on a phone's desktop), X11 when Wayland cannot be reached. A
// driver asked for by name is taken as it is.
bool initWindowVideo(std::string& error) {
    const bool chosen = isSet("SDL_VIDEODRIVER");
    if (!chosen) {
        std::string drivers;
        if (isSet("WAYLAND_DISPLAY")) drivers = "wayland";
        if (isSet("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
        if (drivers.empty()) {
            error = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const char* display = SDL_getenv("DISPLAY");
        error = std::string("the display ") + (display && *display ? display : "") +
                " cannot be reached (" + SDL_GetError() + ")";
        return false;
    }
    return true;
}

// The accelerated renderer where a GPU draws, else (or when it fails) SDL's software renderer
// straight into the window, never through a hidden OpenGL texture. SDL_RENDER_DRIVER, when
// set, chooses instead.
SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((chosen && *chosen) || windowHasHardwareRendering(window))
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return r;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

void windowResized(Director::Impl& d) {
    int w = 0, h = 0;
    if (!d.sdlRenderer || SDL_GetRendererOutputSize(d.sdlRenderer, &w, &h) != 0) return;
    if (w != d.frameW || h != d.frameH) d.fitFrame(w, h);
}

bool Director::setFrameSize(int width, int height) {
    Impl& d = *impl_;
    if (!validFrame(width, height)) {
        d.lastError = "frame size out of range";
        return false;
    }
    if (d.backend == Impl::Backend::HEADLESS) return makeHeadlessTarget(d, width, height);
    if (d.backend != Impl::Backend::WINDOW) {
        d.fitFrame(width, height);
        return true;
    }
    SDL_SetWindowSize(d.window, width, height);
    windowResized(d);
    return true;
}

bool Director::initWindow(const std::string& title, int width, int height, bool fullscreen) {
    if (hasBackend()) shutdown();
    Impl& d = *impl_;
    if (!validFrame(width, height)) {
        d.lastError = "window size out of range";
        return false;
    }
    if (!initWindowVideo(d.lastError)) return false;
    d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                                    (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!d.window) {
        d.lastError = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    initImageCodecs();
    d.sdlRenderer = createWindowRenderer(d.window);
    if (!d.sdlRenderer) {
        d.lastError = std::string("cannot create a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // SDL's software renderer draws straight into the window's surface, which keeps its pixels.
    SDL_RendererInfo info{};
    d.keepsPixels =
        SDL_GetRendererInfo(d.sdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    d.frameHeld = false;
    int w = width, h = height;
    SDL_GetRendererOutputSize(d.sdlRenderer, &w, &h);
    d.fitFrame(w, h);
    d.backend = Impl::Backend::WINDOW;
    d.ended = false;
    d.markDirty();
    d.lastFrameNs = 0;
    Clock::useVirtual(false);
    // Looking for a sound card can take longer than the rest of the start.
    AudioEngine::getInstance()->openDeviceInBackground();
    return true;
}

bool Director::initHeadless(int width, int height) {
    if (hasBackend()) shutdown();
    Impl& d = *impl_;
    if (!validFrame(width, height)) {
        d.lastError = "frame size out of range";
        return false;
    }
    initImageCodecs();
    if (!makeHeadlessTarget(d, width, height)) return false;
    d.backend = Impl::Backend::HEADLESS;
    d.ended = false;
    d.markDirty();
    Clock::useVirtual(true);
    return true;
}

void Director::shutdown() {
    Impl& d = *impl_;
    d.pending.clear();
    d.endAllScenes();
    TextureCache::getInstance()->shutdown();
    // Textures made for this renderer go with it.
    d.renderer.setTarget(nullptr, d.frameW, d.frameH, getFrameScale(), d.viewport);
    if (d.sdlRenderer) SDL_DestroyRenderer(d.sdlRenderer);
    d.sdlRenderer = nullptr;
    if (d.surface) SDL_FreeSurface(d.surface);
    d.surface = nullptr;
    if (d.window) {
        SDL_DestroyWindow(d.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    d.window = nullptr;
    AudioEngine::getInstance()->closeDevice();
    d.backend = Impl::Backend::NONE;
    d.frameW = 1440;
    d.frameH = 2560;
}

bool Director::setWindowIcon(const Image& icon) {
    Impl& d = *impl_;
    if (!d.window || icon.isEmpty()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.getData().data()), icon.getWidth(), icon.getHeight(), 32,
        icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_SetWindowIcon(d.window, s);
    SDL_FreeSurface(s);
    return true;
}

bool Director::queryDisplaySize(int& width, int& height) {
    std::string ignored;
    if (!initWindowVideo(ignored)) return false;
    SDL_Rect r;
    bool ok = SDL_GetDisplayUsableBounds(0, &r) == 0;
    if (ok) {
        width = r.w;
        height = r.h;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return ok;
}

} // namespace stage
