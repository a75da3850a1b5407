/*
 * Converts between Euler angles, quaternions and directions, and eases values towards a target.
 * Angles go in and out in degrees and become radians only around the trigonometry. WrapDegrees
 * normalises what QuatToEuler and YawOf return, and the difference LerpAngle works with.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat EulerToQuat(const Vec3& d) {
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

float WrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder such as -1e-6 rounds to exactly 360 in float, which
    // must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 QuatToEuler(const Quat& q) {
    // R = Ry * Rx * Rz; read the angles back from the rotation matrix (column-major glm).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else { // gimbal lock: fold the roll into the yaw
        // Only yaw and roll combined can be recovered here: pitch 90, yaw 30, roll 10 comes back
        // as pitch 90, yaw 20, roll 0.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so another axis replaces it:
    // world up, or world forward if the direction is itself nearly vertical.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f); // columns: the images of right, up and forward
    return glm::normalize(glm::quat_cast(basis));
}

float YawOf(const Vec3& d) { return WrapDegrees(glm::degrees(std::atan2(d.x, d.z))); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float LerpAngle(float a, float b, float t) {
    float delta = WrapDegrees(b - a);
    // Takes the short way round: from 350 to 10 the difference becomes 20, so t = 0.5 gives 360;
    // the result is not wrapped.
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Critically damped spring, the usual game-engine approximation.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), falling from 1 towards 0 as the step grows.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

} // namespace engine
