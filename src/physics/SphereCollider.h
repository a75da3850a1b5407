#pragma once

#include "physics/Collider.h"

namespace physics {

// A sphere around `center`; the object's largest scale axis scales the radius.
class SphereCollider final : public Collider {
public:
    Setting<float> radius{*this, &Collider::Changed, 0.5f};

    static inline const engine::TypeInfo<SphereCollider> type{
        "SphereCollider", engine::Fields{{"radius", &SphereCollider::radius}}, {}, &Collider::type};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const engine::Vec3& scale) const override;
    float Volume(const engine::Vec3& scale) const override;
};

} // namespace physics
