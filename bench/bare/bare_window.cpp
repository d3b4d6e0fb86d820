// The yardstick for the game's start-up in a window: a bare SDL2 program that opens its window
// as the game does (the same flags, the same choice of renderer: accelerated where a GPU draws,
// else SDL's software renderer straight into the window), presents one cleared frame once the
// window is shown, and says "ok" on standard output only then, so that the frame has reached the
// screen (the software renderer's present ends with a round trip to the X server). It keeps the
// window, drawing it again when it is exposed, until its standard input closes.
// Usage: bare_window WxH
#include "stage/backend/RendererChoice.h"

#include <SDL.h>

#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

SDL_Renderer* rendererAsTheGameChooses(SDL_Window* window) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((chosen && *chosen) || stage::windowHasHardwareRendering(window))
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return r;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void draw(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 40, 20, 5, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int argc, char** argv) {
    int width = 360, height = 640;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) return 2;
    if (SDL_getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? rendererAsTheGameChooses(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // SDL shows the window before it returns it: a frame presented now reaches the screen.
    draw(renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("ok\n%s\n", info.name);
    std::fflush(stdout);
    pollfd in{0, POLLIN, 0};
    char byte;
    while (poll(&in, 1, 50) == 0 || read(0, &byte, 1) > 0) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                draw(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
