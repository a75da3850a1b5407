#pragma once

#include "physics/Collider.h"

namespace physics {

// A box of `size` around `center`, in the object's own (scaled) space.
class BoxCollider final : public Collider {
public:
    Setting<engine::Vec3> size{*this, &Collider::Changed, engine::Vec3(1)};

    static inline const engine::TypeInfo<BoxCollider> type{
        "BoxCollider", engine::Fields{{"size", &BoxCollider::size}}, {}, &Collider::type};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const engine::Vec3& scale) const override;
    float Volume(const engine::Vec3& scale) const override;
};

} // namespace physics
