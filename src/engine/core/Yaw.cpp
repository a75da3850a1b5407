#include "engine/core/Yaw.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The same matrix entries and the same branch as QuatToEuler, so the value is the same bits.
float YawDegrees(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    const float y =
        std::abs(sinX) < 0.99999f ? std::atan2(at(0, 2), at(2, 2)) : std::atan2(-at(2, 0), at(0, 0));
    return WrapDegrees(glm::degrees(y));
}

} // namespace engine
