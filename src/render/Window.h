#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace render {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's SDL window with its OpenGL 3.3 core context. Resizable; F11 (handled by the front
// end) switches to desktop fullscreen and back. Vsync is asked for; when the driver refuses it
// (Xvfb does) the front end paces frames itself.
class Window {
public:
    // Throws WindowError when SDL's video, the window or the context cannot be had.
    // `hidden`: never shown, on SDL's off-screen driver when it has one (pictures without a display).
    Window(const char* title, int width, int height, bool hidden = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void ToggleFullscreen();
    void Swap() { SDL_GL_SwapWindow(window_); }
    // Size of the drawable in pixels (it differs from the window size on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }
    void RefreshSize();
    bool vsync() const { return vsync_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool vsync_ = false;
    bool fullscreen_ = false;
};

} // namespace render
