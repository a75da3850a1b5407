#pragma once

#include "physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the object's own (scaled) space.
class BoxCollider final : public Collider {
public:
    Setting<Vec3> size{*this, &Collider::Changed, Vec3(1)};

    static inline const TypeInfo<BoxCollider> type{
        "BoxCollider", Fields{{"size", &BoxCollider::size}}, {}, &Collider::type};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;
};

} // namespace engine
