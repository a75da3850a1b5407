#pragma once

#include "physics/Collider.h"

namespace engine {

// A capsule along X, Y or Z (direction 0, 1, 2); `height` includes both rounded ends.
class CapsuleCollider final : public Collider {
public:
    Setting<float> radius{*this, &Collider::Changed, 0.5f};
    Setting<float> height{*this, &Collider::Changed, 2.0f};
    Setting<int> direction{*this, &Collider::Changed, 1};

    static inline const TypeInfo<CapsuleCollider> type{"CapsuleCollider",
                                                       Fields{{"radius", &CapsuleCollider::radius},
                                                              {"height", &CapsuleCollider::height},
                                                              {"direction", &CapsuleCollider::direction}},
                                                       {},
                                                       &Collider::type};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;

private:
    int Axis() const;
};

} // namespace engine
