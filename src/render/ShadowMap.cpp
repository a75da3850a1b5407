/*
 * Computes the light's matrix for the shadow map and owns the depth texture the shadows are drawn
 * into. LightViewProjection is pure arithmetic, while Begin makes or resizes the target and leaves
 * it bound with viewport and scissor to match. Both need the same resolution, because the snapping
 * grid is built from it.
 */
#include "render/ShadowMap.h"

#include "render/Coordinates.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace render {

namespace {
constexpr float kDepthRange = 400.0f; // metres from the light's near plane to its far one
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

engine::Mat4 ShadowMap::LightViewProjection(const engine::Vec3& centre, const engine::Vec3& lightDirection,
                                            float halfSize, int resolution) {
    const engine::Vec3 dir = glm::normalize(lightDirection);
    // Within about 8 degrees of vertical, the up axis is nearly parallel to the light and gives no
    // stable sideways axis.
    const engine::Quat rotation =
        engine::LookRotation(dir, std::abs(dir.y) > 0.99f ? engine::kForward : engine::kUp);
    const engine::Mat4 look = ViewMatrix(engine::Vec3(0), rotation);
    // Snap the centre, in the light's own axes, to the texel grid.
    const float texel = 2.0f * halfSize / static_cast<float>(resolution);
    // With halfSize 64 and resolution 2048 a texel is 0.0625, so a local x of 10.1 snaps to
    // 10.0625. The z stays unsnapped as it only shifts depth.
    engine::Vec3 local = engine::Vec3(look * engine::Vec4(centre, 1));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    // Puts the centre 200 m in front of the light, midway between the near and far planes.
    const engine::Mat4 view =
        glm::translate(engine::Mat4(1), -local + engine::Vec3(0, 0, -0.5f * kDepthRange)) * look;
    return glm::ortho(-halfSize, halfSize, -halfSize, halfSize, 0.0f, kDepthRange) * view;
}

void ShadowMap::Begin(int resolution) {
    if (resolution != resolution_) {
        if (!texture_) glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float white[4] = {1, 1, 1, 1}; // outside the box: lit
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
        // Makes lookups return a comparison result, which linear filtering then blends, instead of
        // raw depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        resolution_ = resolution;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution, resolution);
    glScissor(0, 0, resolution, resolution);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace render
