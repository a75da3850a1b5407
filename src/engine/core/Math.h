#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Left-handed, Y up, Z forward, X right. Euler angles are degrees applied Z, then X, then Y,
// so a yaw of 90 degrees turns forward (0,0,1) into right (1,0,0).
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

Quat EulerToQuat(const Vec3& degrees);
// Degrees, each in [0, 360).
Vec3 QuatToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
float WrapDegrees(float degrees); // into [0, 360)
// Yaw of a direction about the vertical axis in degrees, atan2(x, z).
float YawOf(const Vec3& direction);
float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t); // t clamped to [0, 1]
float LerpAngle(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float Clamp01(float v);

} // namespace engine
