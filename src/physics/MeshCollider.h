#pragma once

#include "physics/Collider.h"
#include "physics/ShapeMeshes.h"

namespace physics {

// One of the drawn shapes as a collider, with ShapeRenderer's shape numbers and sizes: give it
// the renderer's shape and size and it fits what is drawn (a ramp's base sits at y = 0). Convex,
// it is the shape's hull; not convex, and always for a torus, static geometry uses the exact
// triangles. On a body every shape is its hull (Bullet moves only convex shapes).
class MeshCollider final : public Collider {
public:
    Setting<engine::ShapeRenderer::Shape> shape{*this, &Collider::Changed, engine::ShapeRenderer::Shape::Box};
    Setting<engine::Vec3> size{*this, &Collider::Changed, engine::Vec3(1)};
    Setting<bool> convex{*this, &Collider::Changed, true};

    static inline const engine::TypeInfo<MeshCollider> type{"MeshCollider",
                                                            engine::Fields{{"shape", &MeshCollider::shape},
                                                                           {"size", &MeshCollider::size},
                                                                           {"convex", &MeshCollider::convex}},
                                                            {},
                                                            &Collider::type};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const engine::Vec3& scale) const override;
    float Volume(const engine::Vec3& scale) const override;
};

} // namespace physics
