#include "engine/media/TwoBoneIk.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kTiny = 1e-6f;

// The rotation turning direction `a` onto direction `b` (neither need be unit length).
Quat Turning(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < kTiny || lb < kTiny) return Quat(1, 0, 0, 0);
    const Vec3 u = a / la, v = b / lb;
    const float d = glm::dot(u, v);
    if (d < -1 + 1e-6f) {
        // Opposite: half a turn about any axis square to both.
        Vec3 axis = glm::cross(u, Vec3(1, 0, 0));
        if (glm::length(axis) < kTiny) axis = glm::cross(u, Vec3(0, 1, 0));
        axis = glm::normalize(axis);
        return Quat(0, axis.x, axis.y, axis.z);
    }
    const Vec3 axis = glm::cross(u, v);
    return glm::normalize(Quat(1 + d, axis.x, axis.y, axis.z));
}
} // namespace

void SolveTwoBoneIk(Transform& upper, Transform& middle, Transform& end, const Vec3& target,
                    const Quat& targetRotation, const Vec3& hint) {
    const Vec3 a = upper.position(), b = middle.position(), c = end.position();
    const float l1 = glm::length(b - a), l2 = glm::length(c - b);
    if (l1 < kTiny || l2 < kTiny) return;
    const float reach = std::clamp(glm::length(target - a), std::abs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);

    // The plane of the limb: through the upper joint, the target and the hint.
    Vec3 toTarget = target - a;
    if (glm::length(toTarget) < kTiny) toTarget = c - a;
    const Vec3 aim = glm::normalize(toTarget);
    Vec3 bend = hint - aim * glm::dot(hint, aim);
    if (glm::length(bend) < kTiny) bend = (b - a) - aim * glm::dot(b - a, aim);
    if (glm::length(bend) < kTiny) bend = glm::abs(aim.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    bend = glm::normalize(bend - aim * glm::dot(bend, aim));

    // Where the middle joint goes: the law of cosines gives the angle at the upper joint.
    const float cosUpper = std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach), -1.0f, 1.0f);
    const float sinUpper = std::sqrt(std::max(0.0f, 1 - cosUpper * cosUpper));
    const Vec3 wantB = a + (aim * cosUpper + bend * sinUpper) * l1;
    const Vec3 wantC = a + aim * reach;

    upper.SetRotation(Turning(b - a, wantB - a) * upper.rotation());
    // The upper bone turned the middle joint with it; now aim the lower bone.
    const Vec3 nowB = middle.position(), nowC = end.position();
    middle.SetRotation(Turning(nowC - nowB, wantC - nowB) * middle.rotation());
    end.SetRotation(targetRotation);
}

} // namespace engine
