#pragma once

#include "engine/core/Math.h"

#include <LinearMath/btTransform.h>

// Engine and Bullet share axes (X right, Y up, Z forward), so conversion is a copy of components.
namespace physics {

inline btVector3 ToBt(const engine::Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const engine::Vec3& position, const engine::Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline engine::Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline engine::Quat ToQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace physics
