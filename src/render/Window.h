#pragma once

#include "render/DisplaySettings.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace render {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's SDL window with its OpenGL 3.3 core context: resizable, shown as a window, borderless
// over the whole desktop or in a full-screen mode, with the game's title and icon. Vsync is asked
// for when wanted; when the driver refuses it (Xvfb does) the front end paces frames itself.
class Window {
public:
    // Throws WindowError when SDL's video, the window or the context cannot be had.
    // `hidden`: never shown, on SDL's off-screen driver when it has one (pictures without a display).
    Window(const char* title, int width, int height, bool hidden = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the window as the settings say: the mode, the size (a window's size in screen points,
    // kept within the desktop; a full-screen mode's, the nearest the display has) and vsync.
    void Apply(const DisplaySettings& settings);
    DisplaySettings::Mode mode() const { return mode_; }
    // The window's size in screen points (the drawable may hold more pixels).
    void PointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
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
    DisplaySettings::Mode mode_ = DisplaySettings::Mode::Window;
};

} // namespace render
