/*
 * Turns the fields of box, sphere and capsule colliders into Bullet shapes and into volumes, both
 * at a given scale. Negative sizes and mirrored scales count by their absolute value. MakeShape
 * hands the new shape to its caller, which owns it, and Volume repeats the scaling rules without
 * building a shape.
 */
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace physics {
namespace {
// Floor for box sides and for the radii of built shapes, so a zero size or scale still yields a
// shape with some thickness.
constexpr float kMinExtent = 1e-3f;
constexpr float kPi = std::numbers::pi_v<float>;

engine::Vec3 AbsScaled(const engine::Vec3& v, const engine::Vec3& scale) {
    return glm::max(glm::abs(v * scale), engine::Vec3(kMinExtent));
}
float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }
} // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const engine::Vec3& scale) const {
    const engine::Vec3 half = AbsScaled(size, scale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps a box's margin inside its extents; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

float BoxCollider::Volume(const engine::Vec3& scale) const {
    const engine::Vec3 s = AbsScaled(size, scale);
    return s.x * s.y * s.z;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const engine::Vec3& scale) const {
    // A sphere must stay round, so the largest axis scale wins: scale (1, -3, 2) with radius 0.5
    // gives 1.5.
    const float s = MaxAbs(MaxAbs(scale.x, scale.y), scale.z);
    return std::make_unique<btSphereShape>(std::max(kMinExtent, std::abs(radius) * s));
}

float SphereCollider::Volume(const engine::Vec3& scale) const {
    const float r = std::abs(radius) * MaxAbs(MaxAbs(scale.x, scale.y), scale.z);
    return 4.0f / 3.0f * kPi * r * r * r;
}

int CapsuleCollider::Axis() const { return std::clamp(direction.get(), 0, 2); }

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const engine::Vec3& scale) const {
    const int axis = Axis();
    // The radius follows the larger scale of the two axes across the capsule; for axis 1 those are
    // 2 and 0.
    const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(kMinExtent, std::abs(radius) * across);
    // height includes both caps, while Bullet wants the straight part alone: height 2 and radius
    // 0.5 leave 1. A height below the diameter leaves 0, a sphere.
    const float cylinder = std::max(0.0f, std::abs(height * scale[axis]) - 2 * r);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

float CapsuleCollider::Volume(const engine::Vec3& scale) const {
    const int axis = Axis();
    const float r = std::abs(radius) * MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float cylinder = std::max(0.0f, std::abs(height * scale[axis]) - 2 * r);
    return kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
}

} // namespace physics
