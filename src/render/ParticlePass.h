#pragma once

#include "render/FrameLighting.h"
#include "render/Particles.h"
#include "render/ShaderProgram.h"

namespace render {

// Draws a particle field in one instanced call, after the world and the sky, without writing depth.
class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Returns the number of draw calls issued (0 or 1).
    int Draw(std::span<const ParticleInstance> particles, const FrameLighting& lighting);

private:
    ShaderProgram program_;
    GLint viewProjection_, cameraRight_, cameraUp_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
};

} // namespace render
