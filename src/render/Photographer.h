#pragma once

#include "render/Window.h"

#include <memory>
#include <string>

namespace render {

class FrameDrawer;

// Photographs the running game without showing anything: a hidden window (SDL's off-screen
// driver first, so no display is needed) holds an OpenGL context, and each capture draws the
// scene's cameras, canvases and any advert on screen into an off-screen framebuffer of the asked size,
// exactly as the windowed game draws a frame, then writes it as a PNG. Drawing only reads the scene, so a
// game photographed between frames plays on as it would have.
class Photographer {
public:
    // Throws WindowError when no OpenGL 3.3 context can be had.
    Photographer();
    ~Photographer();
    Photographer(const Photographer&) = delete;
    Photographer& operator=(const Photographer&) = delete;

    // Throws std::runtime_error naming the file when the picture cannot be written. Without
    // `interface` only the cameras' picture is drawn (no canvases, no adverts).
    void Capture(const std::string& file, int width, int height, bool interface = true);

private:
    void Resize(int width, int height);

    Window window_;
    std::unique_ptr<FrameDrawer> picture_;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace render
