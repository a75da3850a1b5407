/*
 * Opens an SDL window with an OpenGL context and switches it between display modes. The
 * constructor starts video, sets the context attributes, then makes the window and the context,
 * undoing what it has done if a step fails. Apply changes mode first, then size, then vsync, and
 * ends by reading the drawable size again, since the earlier steps can change it.
 */
#include "render/Window.h"

#include "engine/app/StartupTimes.h"
#include "engine/core/Log.h"
#include "render/Gl.h"
#include "render/WindowIcon.h"

#include <algorithm>

namespace render {

namespace {

// A hidden window prefers SDL's off-screen driver (EGL, no display needed, nothing flashes on a
// desktop); where that driver is missing it falls back to the display's own, hidden.
bool InitVideo(bool hidden) {
    if (hidden) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // Cleared at once, so that the fallback below and any later start of SDL video are not
        // held to the off-screen driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (ok) return true;
    }
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

} // namespace

Window::Window(const char* title, int width, int height, bool hidden) {
    if (!InitVideo(hidden)) throw WindowError(std::string("SDL video: ") + SDL_GetError());
    // Attributes count only for windows and contexts created after them, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        // Copied before the clean-up, whose own SDL calls could replace the message. A constructor
        // that throws gets no destructor call, so each failure undoes the earlier steps by hand.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("no OpenGL 3.3 core context: " + why);
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    engine::startup::Mark("window and GL context");
    if (!hidden) SetWindowIcon(window_); // a window never shown has no title bar to carry it
    RefreshSize();
    // A hidden window only holds the context of off-screen pictures: not worth a line of its own.
    engine::log::Emit(hidden ? engine::log::Level::Debug : engine::log::Level::Info, "window ", width_, "x",
                      height_, ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", OpenGL ",
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      vsync_ ? ", vsync" : ", no vsync (frames paced by the game)");
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Apply(const DisplaySettings& s) {
    using Mode = DisplaySettings::Mode;
    // SDL returns a negative index on failure; the first display stands in then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    Uint32 flags = 0;
    if (s.mode == Mode::Fullscreen) {
        // The unknown format and the zero refresh rate leave both for SDL to choose; only the size
        // is asked for.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, s.width, s.height, 0, nullptr}, got{};
        if (SDL_GetClosestDisplayMode(display, &want, &got) && SDL_SetWindowDisplayMode(window_, &got) == 0)
            flags = SDL_WINDOW_FULLSCREEN;
        else // no such mode: the desktop's own, borderless
            flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (s.mode == Mode::Borderless) {
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (SDL_SetWindowFullscreen(window_, flags) != 0) {
        engine::log::Warning("display mode change failed: ", SDL_GetError());
    } else {
        mode_ = s.mode;
    }
    // Sized only after full screen has been left. A 1920x1080 request on a desktop with 1920x1040
    // usable becomes 1920x1040. A window that already has the right size is not touched, so it
    // stays where the player put it.
    if (s.mode == Mode::Window) {
        SDL_Rect usable{0, 0, s.width, s.height};
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, s.width, s.height};
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const int width = std::min(s.width, usable.w), height = std::min(s.height, usable.h);
        if (w != width || h != height) {
            SDL_SetWindowSize(window_, width, height);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
    }
    // True only when vsync was both wanted and accepted; switching it off successfully also
    // returns 0, hence the second test.
    vsync_ = SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) == 0 && s.vsync;
    RefreshSize();
}

void Window::RefreshSize() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }

} // namespace render
