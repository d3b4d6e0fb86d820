#include "stage/Director.h"
#include "stage/backend/DirectorImpl.h"

#include <SDL.h>

namespace stage {
namespace {

// Window coordinates -> design units; the renderer may have more pixels than the window.
Vec2 toDesign(const Director& director, SDL_Window* window, float x, float y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    Size frame = director.getFrameSize();
    return director.frameToDesign({x * frame.width / float(ww), y * frame.height / float(wh)});
}

KeyCode keyCodeOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::ENTER;
    case SDLK_SPACE:
        return KeyCode::SPACE;
    case SDLK_TAB:
        return KeyCode::TAB;
    case SDLK_UP:
        return KeyCode::UP;
    case SDLK_DOWN:
        return KeyCode::DOWN;
    case SDLK_LEFT:
        return KeyCode::LEFT;
    case SDLK_RIGHT:
        return KeyCode::RIGHT;
    case SDLK_BACKSPACE:
        return KeyCode::BACKSPACE;
    case SDLK_DELETE:
        return KeyCode::DELETE;
    case SDLK_HOME:
        return KeyCode::HOME;
    case SDLK_END:
        return KeyCode::END;
    default:
        if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return KeyCode::CHARACTER;
        return KeyCode::OTHER;
    }
}

KeyPress keyPressOf(const SDL_KeyboardEvent& e) {
    KeyPress key;
    key.code = keyCodeOf(e.keysym.sym);
    key.shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    key.ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    key.alt = (e.keysym.mod & KMOD_ALT) != 0;
    if (key.code == KeyCode::CHARACTER) key.character = char(e.keysym.sym);
    return key;
}

constexpr int MOUSE_TOUCH_ID = 0;

} // namespace

bool pumpWindowEvents(Director& director, Director::Impl& impl) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                director.dispatchTouchBegan(
                    MOUSE_TOUCH_ID, toDesign(director, impl.window, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                director.dispatchTouchMoved(
                    MOUSE_TOUCH_ID, toDesign(director, impl.window, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                director.dispatchTouchEnded(
                    MOUSE_TOUCH_ID, toDesign(director, impl.window, e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Size frame = director.getFrameSize();
            Vec2 p =
                director.frameToDesign({e.tfinger.x * frame.width, e.tfinger.y * frame.height});
            int id = int(e.tfinger.fingerId % 1000000) + 1;
            if (e.type == SDL_FINGERDOWN)
                director.dispatchTouchBegan(id, p);
            else if (e.type == SDL_FINGERMOTION)
                director.dispatchTouchMoved(id, p);
            else
                director.dispatchTouchEnded(id, p);
            break;
        }
        case SDL_KEYDOWN:
            director.dispatchKeyPressed(keyPressOf(e.key));
            break;
        case SDL_TEXTINPUT:
            director.dispatchTextInput(e.text.text);
            break;
        case SDL_KEYUP:
            if (!e.key.repeat) director.dispatchKeyReleased(keyCodeOf(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) windowResized(impl);
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                director.setNeedsRedraw();
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            director.applicationDidEnterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            director.applicationWillEnterForeground();
            break;
        default:
            break;
        }
    }
    return open;
}

void waitForWindowEvent(int ms) {
    SDL_WaitEventTimeout(nullptr, ms);
}

void wakeWindowLoop() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

} // namespace stage
