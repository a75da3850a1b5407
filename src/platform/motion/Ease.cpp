/*
 * Turns linear progress into eased progress with one closed formula per curve. The input is
 * clamped to 0..1 first, so a late or overlong step still lands on the end value.
 */
#include "platform/motion/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Evaluate(Ease ease, float t) {
    constexpr float kHalfPi = 1.57079632679f;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -(std::cos(2.0f * kHalfPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    // Overshoots before settling: t = 0.5 gives 1 - 2.70158 / 8 + 1.70158 / 4, about 1.088, while
    // t = 0 and t = 1 still give 0 and 1.
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
        return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    }
    }
    return t;
}

} // namespace platform
