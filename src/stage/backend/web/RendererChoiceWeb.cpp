#include "stage/backend/RendererChoice.h"

namespace stage {

// A page draws with WebGL, which the browser puts on the GPU or on its own software rasteriser.
bool windowHasHardwareRendering(SDL_Window*) {
    return true;
}

} // namespace stage
