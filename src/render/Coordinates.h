#pragma once

#include "engine/core/Math.h"

// The one place where the engine's left-handed, Y-up space meets OpenGL's right-handed clip
// space. Everything else (meshes, lights, fog, particles) stays in engine world space; only the
// view matrix mirrors Z. A mirror reverses the on-screen winding of every triangle, so the
// renderer culls with clockwise front faces (kFrontFaceClockwise) to match.
namespace render {

inline constexpr bool kFrontFaceClockwise = true;

// World → GL eye space for a camera at `position` with `rotation` (engine space, looking along
// its forward +Z). The result looks down GL's -Z with +Y up and engine +X still to the right.
engine::Mat4 ViewMatrix(const engine::Vec3& position, const engine::Quat& rotation);

// GL perspective from a vertical field of view in degrees (as cameras in the scene give it).
engine::Mat4 ProjectionMatrix(float verticalFovDegrees, float aspect, float nearClip, float farClip);

// Normal matrix of a model matrix (inverse transpose of its upper 3×3), for lighting in world space.
glm::mat3 NormalMatrix(const engine::Mat4& model);

} // namespace render
