#pragma once

#include "engine/core/Math.h"

namespace render {

// What one camera's view of the world is lit and fogged with, in engine world space.
struct FrameLighting {
    engine::Mat4 viewProjection{1};
    engine::Vec3 cameraPosition{0};
    engine::Vec3 cameraRight{1, 0, 0};
    engine::Vec3 cameraUp{0, 1, 0};
    engine::Vec3 lightDirection{0, -1, 0}; // the way the light travels
    engine::Vec3 lightColor{1};            // colour times intensity
    engine::Vec3 skyAmbient{0.45f, 0.5f, 0.6f};
    engine::Vec3 groundAmbient{0.25f, 0.22f, 0.2f};
    engine::Vec3 fogColor{0.7f, 0.8f, 0.9f};
    int fogMode = 0; // 0 none, 1 linear, 2 exponential, 3 exponential squared
    float fogDensity = 0;
    float fogStart = 0, fogEnd = 1;
    // The sun's shadow map, when this view has one (texture 0: no shadows).
    engine::Mat4 lightViewProjection{1};
    unsigned shadowTexture = 0;
    float shadowSpread = 0; // how far the four lookups of the map lie from the point, texture units
};

// The sky behind one camera: a vertical gradient, the sun and optionally stars.
struct SkyLook {
    engine::Vec3 top{0.25f, 0.45f, 0.8f};
    engine::Vec3 horizon{0.7f, 0.8f, 0.9f};
    engine::Vec3 bottom{0.35f, 0.35f, 0.35f};
    engine::Vec3 sunColor{1, 0.95f, 0.8f};
    float stars = 0; // 0..1 brightness
};

} // namespace render
