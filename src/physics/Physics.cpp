/*
 * Forwards static queries and settings to the current PhysicsWorld, looked up anew on every call,
 * so nothing is kept here between calls. The queries that return a vector run on a buffer of fixed
 * capacity and trim it to the count the world reports.
 */
#include "physics/Physics.h"

#include "physics/PhysicsWorld.h"

namespace physics {
namespace {
constexpr std::size_t kAllHitsCapacity = 256; // more than any ray in a level meets
}

bool Physics::Raycast(const engine::Vec3& origin, const engine::Vec3& direction, RaycastHit& hit,
                      float maxDistance, unsigned layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                      unsigned layerMask, QueryTriggers triggers) {
    // With no hit to fill in, the caller learns only whether something was met.
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const engine::Vec3& origin, const engine::Vec3& direction,
                                            float maxDistance, unsigned layerMask, QueryTriggers triggers) {
    // The world writes into storage that already has its full size, so the vector starts with 256
    // empty hits and is then cut to the number written; 3 hits leave a vector of 3. Hits beyond
    // the capacity are not returned.
    std::vector<RaycastHit> hits(kAllHitsCapacity);
    hits.resize(static_cast<std::size_t>(
        PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits)));
    return hits;
}

int Physics::RaycastNonAlloc(const engine::Vec3& origin, const engine::Vec3& direction,
                             std::span<RaycastHit> results, float maxDistance, unsigned layerMask,
                             QueryTriggers triggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers, results);
}

std::vector<Collider*> Physics::OverlapSphere(const engine::Vec3& centre, float radius, unsigned layerMask,
                                              QueryTriggers triggers) {
    // The ray capacity bounds this query too: at most 256 colliders come back, however many the
    // sphere touches.
    std::vector<Collider*> found(kAllHitsCapacity);
    found.resize(static_cast<std::size_t>(
        PhysicsWorld::Current().OverlapSphere(centre, radius, layerMask, triggers, found)));
    return found;
}

bool Physics::CapsuleCast(const engine::Vec3& centre, float radius, float height,
                          const engine::Vec3& direction, RaycastHit& hit, float maxDistance,
                          unsigned layerMask, const Rigidbody* ignore) {
    return PhysicsWorld::Current().CapsuleCast(centre, radius, height, direction, maxDistance, layerMask,
                                               ignore, hit);
}

int Physics::OverlapSphereNonAlloc(const engine::Vec3& centre, float radius, std::span<Collider*> results,
                                   unsigned layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Current().OverlapSphere(centre, radius, layerMask, triggers, results);
}

engine::Vec3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::SetGravity(const engine::Vec3& g) { PhysicsWorld::Current().SetGravity(g); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // The world answers whether two layers collide, the opposite of what is asked here.
    return !PhysicsWorld::Current().LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
    PhysicsWorld& world = PhysicsWorld::Current();
    // The order matters: Flush comes second, so whatever is waiting to be built after the
    // transforms were read is built before this returns, unless a flush is already running.
    world.SyncTransforms();
    world.Flush();
}

} // namespace physics
