#pragma once

#include "render/Gl.h"

namespace render {

// An anti-aliased stand-in for the bound framebuffer: the scene is drawn into a multisampled
// colour and depth target of the same size, then resolved into the framebuffer it stood in for
// (the interface is drawn after, straight into that framebuffer).
class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Remembers the bound framebuffer and binds the multisampled one instead. Returns false (and
    // changes nothing) when the driver cannot make a target with that many samples.
    bool Begin(int width, int height, int samples);
    // Resolves into the remembered framebuffer and binds it again.
    void Resolve();

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLint target_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;
};

} // namespace render
