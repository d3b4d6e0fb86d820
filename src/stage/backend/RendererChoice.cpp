#include "stage/backend/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <filesystem>

namespace stage {
namespace {

// Direct rendering (DRI2, DRI3) or NVIDIA's own GLX: the X server draws with a GPU.
bool xServerRendersInHardware(Display* display) {
    int opcode = 0, event = 0, error = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(display, extension, &opcode, &event, &error)) return true;
    return false;
}

// A Wayland compositor hands GPU rendering out through a render node.
bool hasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

} // namespace

bool windowHasHardwareRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
    switch (info.subsystem) {
    case SDL_SYSWM_X11:
        return xServerRendersInHardware(info.info.x11.display);
    case SDL_SYSWM_WAYLAND:
        return hasRenderNode();
    default:
        return true;
    }
}

} // namespace stage
