#pragma once

#include "engine/core/Math.h"

namespace engine {

// The yaw of a rotation in degrees, 0..360: exactly QuatToEuler(rotation).y (gimbal lock
// included), for the many per-frame readers that want only the heading; it skips the pitch and
// roll, which cost two of the three inverse trigonometric calls.
float YawDegrees(const Quat& rotation);

} // namespace engine
