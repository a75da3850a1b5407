#pragma once

#include "engine/core/Math.h"
#include "render/Gl.h"

namespace render {

// The sun's depth picture of the area around the view: a square depth texture rendered from the
// light with an orthographic box that follows the camera, read back through hardware depth
// comparison with linear filtering, so shadow edges come out soft.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The light's view-projection for a box of `halfSize` metres around `centre`, seen along
    // `lightDirection` (the way the light travels). The centre is snapped to whole texels so the
    // shadows of still objects do not crawl as the camera moves.
    static engine::Mat4 LightViewProjection(const engine::Vec3& centre, const engine::Vec3& lightDirection,
                                            float halfSize, int resolution);

    // Binds the depth target at `resolution` texels square (made or remade as needed) and clears it.
    void Begin(int resolution);
    GLuint texture() const { return texture_; }
    int resolution() const { return resolution_; }

private:
    GLuint framebuffer_ = 0, texture_ = 0;
    int resolution_ = 0;
};

} // namespace render
