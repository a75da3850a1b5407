#pragma once

#include "physics/Collision.h"

#include <limits>
#include <span>
#include <vector>

namespace physics {

class Collider;
class Rigidbody;

// Whether a query reports trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// Queries and settings of the running engine's physics world. Queries see colliders added or
// changed since the last step; transforms moved since then are seen after the next step or
// SyncTransforms().
class Physics {
public:
    static constexpr unsigned kAllLayers = ~0u;
    static constexpr unsigned kDefaultRaycastLayers = ~(1u << 2); // all but "Ignore Raycast"
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray, if any.
    static bool Raycast(const engine::Vec3& origin, const engine::Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const engine::Vec3& origin, const engine::Vec3& direction,
                        float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider along the ray (its nearest hit), nearest first.
    static std::vector<RaycastHit> RaycastAll(const engine::Vec3& origin, const engine::Vec3& direction,
                                              float maxDistance = kInfinity,
                                              unsigned layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // As RaycastAll into the caller's storage; returns how many were written (the nearest ones).
    static int RaycastNonAlloc(const engine::Vec3& origin, const engine::Vec3& direction,
                               std::span<RaycastHit> results, float maxDistance = kInfinity,
                               unsigned layerMask = kDefaultRaycastLayers,
                               QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(const engine::Vec3& centre, float radius,
                                                unsigned layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static int OverlapSphereNonAlloc(const engine::Vec3& centre, float radius, std::span<Collider*> results,
                                     unsigned layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);

    // The first solid an upright capsule meets when swept from `centre` along `direction`
    // (`height` includes both rounded ends). A collider the capsule already overlaps at the start
    // is not reported, and neither is anything of `ignore` (the moving body itself). Triggers are
    // never reported: a sweep asks where a mover stops.
    static bool CapsuleCast(const engine::Vec3& centre, float radius, float height,
                            const engine::Vec3& direction, RaycastHit& hit, float maxDistance,
                            unsigned layerMask = kDefaultRaycastLayers, const Rigidbody* ignore = nullptr);

    static engine::Vec3 gravity();
    static void SetGravity(const engine::Vec3& g);
    // The layer collision matrix: pairs of layers that never touch (queries use masks instead).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Moves bodies and static geometry to their transforms now rather than at the next step.
    static void SyncTransforms();
};

} // namespace physics
