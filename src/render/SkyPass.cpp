/*
 * Fills the pixels the world left open with a single triangle whose corners the vertex shader
 * makes, so no vertex buffer is needed. The constructor looks up the uniform locations once, and
 * Draw only sets their values. Draw changes depth and culling state and afterwards sets fixed
 * values, not whatever was there before.
 */
#include "render/SkyPass.h"

#include "render/Shaders.h"

namespace render {

SkyPass::SkyPass() : program_("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
    inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
    top_ = program_.Uniform("uTop");
    horizon_ = program_.Uniform("uHorizon");
    bottom_ = program_.Uniform("uBottom");
    sunDirection_ = program_.Uniform("uSunDirection");
    sunColor_ = program_.Uniform("uSunColor");
    stars_ = program_.Uniform("uStars");
    glGenVertexArrays(1, &vao_); // the triangle comes from gl_VertexID; core GL still wants a VAO
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::Draw(const SkyLook& sky, const FrameLighting& lighting) {
    program_.Use();
    SetUniform(inverseViewProjection_, glm::inverse(lighting.viewProjection));
    SetUniform(top_, sky.top);
    SetUniform(horizon_, sky.horizon);
    SetUniform(bottom_, sky.bottom);
    SetUniform(sunDirection_, -glm::normalize(lighting.lightDirection));
    SetUniform(sunColor_, sky.sunColor);
    SetUniform(stars_, sky.stars);
    // Depth cleared to 1 equals the far plane, so GL_LESS would reject the sky there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE); // the screen-filling triangle winds the other way from the world's faces
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace render
