/*
 * Describes a capsule volume to the collider base. Each setting is wired to Collider::Changed, so
 * a change marks a registered collider for rebuilding, and the overrides supply shape and volume
 * at a given scale.
 */
#pragma once

#include "physics/Collider.h"

namespace physics {

// A capsule along X, Y or Z (direction 0, 1, 2); `height` includes both rounded ends.
class CapsuleCollider final : public Collider {
public:
    Setting<float> radius{*this, &Collider::Changed, 0.5f};
    // With the defaults, the straight part between the rounded ends is 2.0 - 2 * 0.5 = 1.0 long.
    Setting<float> height{*this, &Collider::Changed, 2.0f};
    Setting<int> direction{*this, &Collider::Changed, 1};

    static inline const engine::TypeInfo<CapsuleCollider> type{
        "CapsuleCollider",
        engine::Fields{{"radius", &CapsuleCollider::radius},
                       {"height", &CapsuleCollider::height},
                       {"direction", &CapsuleCollider::direction}},
        {},
        &Collider::type};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const engine::Vec3& scale) const override;
    float Volume(const engine::Vec3& scale) const override;

private:
    int Axis() const;
};

} // namespace physics
