#pragma once

#include "render/Gl.h"

namespace render {

// A stand-in for the bound framebuffer while the scene is drawn: multisampled for smooth edges,
// or with fewer pixels for a slow machine; afterwards the picture goes into the framebuffer it
// stood in for (scaled up to its size), and the interface is drawn after, straight into that.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Remembers the bound framebuffer and binds the stand-in instead: `samples` per pixel (0 or 1:
    // none) and `scale` times the framebuffer's width and height (a multisampled target keeps the
    // full size). Returns false (and changes nothing) when neither is asked for or the driver
    // cannot make the target.
    bool Begin(int width, int height, int samples, float scale);
    // The stand-in's size in pixels while it is bound.
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies the picture into the remembered framebuffer (width × height) and binds it again.
    void Resolve(int width, int height);

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLint target_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;
};

} // namespace render
