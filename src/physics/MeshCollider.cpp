/*
 * Builds the Bullet shape for a drawn shape: the points and triangles of its unscaled mesh are
 * stretched by the given scale, then become either a convex hull or an exact triangle mesh that
 * owns its triangles.
 */
#include "physics/MeshCollider.h"

#include "physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace physics {
namespace {
constexpr float kHullMargin = 0.02f;

// A triangle mesh shape that owns its triangles (the holder is built first, freed last).
struct TriangleHolder {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
};
// Bullet's mesh shape keeps a bare pointer to the triangles and builds its search tree from them
// while it is constructed, so they have to exist before that base and outlive it.
struct OwnedTriangleShape final : TriangleHolder, btBvhTriangleMeshShape {
    explicit OwnedTriangleShape(std::unique_ptr<btTriangleMesh> triangles)
        : TriangleHolder{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};
} // namespace

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const engine::Vec3& scale) const {
    const ShapeMesh unit = BuildShapeMesh(shape, size);
    const engine::Vec3 stretch = scale;
    // Bullet only moves convex shapes, so on a body every shape is its hull.
    const bool hollow = !convex || shape == engine::ShapeRenderer::Shape::Torus;
    if (!hollow || attachedRigidbody()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const engine::Vec3& p : unit.points)
            hull->addPoint(btVector3(p.x * stretch.x, p.y * stretch.y, p.z * stretch.z), false);
        // The points were added without refreshing the bounds, so the bounds are worked out once
        // here for all of them.
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return hull;
    }
    auto triangles = std::make_unique<btTriangleMesh>();
    auto at = [&](std::uint32_t i) {
        const engine::Vec3 p = unit.points[i] * stretch;
        return btVector3(p.x, p.y, p.z);
    };
    // Indices left over from an incomplete triple are dropped: with 7 indices the loop runs for t
    // = 0 and 3 and stops at 6.
    for (std::size_t t = 0; t + 2 < unit.triangles.size(); t += 3)
        triangles->addTriangle(at(unit.triangles[t]), at(unit.triangles[t + 1]), at(unit.triangles[t + 2]));
    return std::make_unique<OwnedTriangleShape>(std::move(triangles));
}

float MeshCollider::Volume(const engine::Vec3& scale) const {
    // A mirrored scale must not give a negative volume: size (1, 2, 3) with scale (-1, 1, 1) still
    // makes a box of 6 before the fill factor.
    const engine::Vec3 s = glm::abs(size.get() * scale);
    return s.x * s.y * s.z * ShapeFill(shape, size);
}

} // namespace physics
