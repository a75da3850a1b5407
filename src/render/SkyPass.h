#pragma once

#include "render/FrameLighting.h"
#include "render/ShaderProgram.h"

namespace render {

// The sky, drawn after the opaque world at the far plane so covered pixels cost nothing.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void Draw(const SkyLook& sky, const FrameLighting& lighting);

private:
    ShaderProgram program_;
    GLint inverseViewProjection_, top_, horizon_, bottom_, sunDirection_, sunColor_, stars_;
    GLuint vao_ = 0;
};

} // namespace render
