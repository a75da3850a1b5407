/*
 * Draws particles as camera-facing quads, one instance each. The constructor records the vertex
 * layout in a vertex array: four shared corners plus a per-instance buffer sized for a full field.
 * Draw refills that buffer from the start, sets the blending it needs and puts the state back. All
 * of it needs the GL context current, the destructor included.
 */
#include "render/ParticlePass.h"

#include "render/Shaders.h"

#include <cstddef>

namespace render {

ParticlePass::ParticlePass() : program_("particles", shaders::kParticleVertex, shaders::kParticleFragment) {
    viewProjection_ = program_.Uniform("uViewProjection");
    cameraRight_ = program_.Uniform("uCameraRight");
    cameraUp_ = program_.Uniform("uCameraUp");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Attribute pointers remember the buffer bound when they are set, so the instance buffer is
    // bound only after attribute 0 has taken the corners.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(ParticleField::kCapacity * sizeof(ParticleInstance)), nullptr,
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          GlOffset(offsetof(ParticleInstance, positionSize)));
    // A divisor of 1 advances the attribute once per particle instead of once per corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, GlOffset(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &corners_);
    glDeleteVertexArrays(1, &vao_);
}

int ParticlePass::Draw(std::span<const ParticleInstance> particles, const FrameLighting& lighting) {
    if (particles.empty()) return 0;
    program_.Use();
    SetUniform(viewProjection_, lighting.viewProjection);
    SetUniform(cameraRight_, lighting.cameraRight);
    SetUniform(cameraUp_, lighting.cameraUp);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(particles.size_bytes()), particles.data());
    glEnable(GL_BLEND);
    // Colours come premultiplied, so the source is added whole: alpha 0 leaves the background in
    // place and glows, alpha 1 replaces it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE); // billboards face the camera whichever way they wind
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return 1;
}

} // namespace render
