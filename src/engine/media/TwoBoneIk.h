#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

// Bends a limb of two bones (upper joint, middle joint, end) so that its end reaches `target`
// or, when the target is out of reach, points straight at it. The middle joint bends towards
// `hint` (an elbow or knee direction, in world space), and the end takes `targetRotation`.
// Bone lengths are read from the current pose, so it works on any figure's proportions.
void SolveTwoBoneIk(Transform& upper, Transform& middle, Transform& end, const Vec3& target,
                    const Quat& targetRotation, const Vec3& hint);

} // namespace engine
