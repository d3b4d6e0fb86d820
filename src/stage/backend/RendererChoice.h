#pragma once

struct SDL_Window;

namespace stage {

// False when the window's display has no GPU to draw with (Xvfb, a virtual machine, a missing
// driver): OpenGL would then be a software rasterizer, slower to start and far heavier than
// SDL's own software renderer for pictures and rectangles. True when unsure. The start-up
// benchmark's bare window asks it too, so that it draws as the game does.
bool windowHasHardwareRendering(SDL_Window* window);

} // namespace stage
