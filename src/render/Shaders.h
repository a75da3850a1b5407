#pragma once

#include <string>

// GLSL 3.30 sources of the renderer's one shader set. Lighting and fog are computed in engine
// world space; only the view-projection matrix knows about OpenGL's conventions.
namespace render::shaders {

// The surface work of a world shader variant: none, one of the projected patterns, the noise
// pattern, road markings on grained asphalt, or planks.
enum class SurfaceKind { Plain, Pattern, Noise, Markings, Planks };
inline constexpr int kSurfaceKinds = 5;
SurfaceKind SurfaceKindOf(int pattern); // a material's pattern number

// Instanced lit surfaces: per-pixel directional light with a hemisphere ambient, Blinn-Phong
// highlight, the sun's shadow map (`shadowed`: four filtered lookups), emission, the
// material's procedural pattern and the scene's fog.
extern const char* const kWorldVertex;
std::string WorldFragment(SurfaceKind kind, bool shadowed);

// Depth only, from the sun, for the shadow map (the world pass's instance layout).
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// A full-screen triangle at the far plane: the sky gradient, sun and (at night) stars.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// Instanced camera-facing particles with premultiplied alpha (alpha 0 adds light).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

} // namespace render::shaders
