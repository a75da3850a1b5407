#include "physics/BulletMath.h"
#include "physics/BulletScene.h"
#include "physics/Collider.h"
#include "physics/GroundTree.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <utility>

// Ray and sphere queries against the world, with layer masks and the trigger choice.
namespace physics {
namespace {
constexpr float kFarthest = 1e5f; // rays longer than this (an "infinite" one) stop here

bool InMask(unsigned mask, int layer) { return (mask >> layer) & 1u; }

// Which objects a query may report: masks are per collider, so a body's parts are checked when hit.
struct QueryFilter {
    unsigned mask;
    bool triggers;
    const Rigidbody* skip; // the querying vehicle's own body

    bool Accepts(const btCollisionObject* object) const {
        const ObjectInfo* info = InfoOf(object);
        if (!info || (skip && info->body == skip) || (info->trigger && !triggers)) return false;
        return !info->collider || InMask(mask, info->layer);
    }
    Collider* Resolve(const btCollisionObject* object, int childIndex) const {
        const ObjectInfo* info = InfoOf(object);
        Collider* c = info->collider ? info->collider : info->body->PartAt(childIndex);
        if (!c || (!info->collider && !InMask(mask, c->gameObject().layer()))) return nullptr;
        return c;
    }
};

// Nearest hit per collider; keeps the nearest `results.size()` of them, sorted.
struct RayQuery final : btCollisionWorld::RayResultCallback {
    RayQuery(QueryFilter f, const btVector3& a, const btVector3& b, bool every, std::span<RaycastHit> out)
        : filter(f), from(a), to(b), length((b - a).length()), all(every), results(out) {
        // Bullet's default ray-versus-convex test drifts by centimetres on boxes hundreds of
        // metres wide and misses kilometre-wide ones; the GJK cast is exact.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // What the broadphase's walk does with an object whose box the ray crosses, for a caller that
    // found the candidates itself.
    void Test(const btCollisionObject& object) {
        if (m_closestHitFraction == 0 || !filter.Accepts(&object)) return;
        if (object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            HitBox(object);
            return;
        }
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                        object.getWorldTransform(), *this);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.Accepts(object)) return false;
        if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // Bullet's convex ray tests (both of them) lose the surface far from a box's centre: on a
        // 4 km ground a short wheel ray 300 m out misses it. Boxes are tested exactly here instead.
        const_cast<RayQuery*>(this)->HitBox(*object);
        return false;
    }

    // Where the ray enters the box, by the slab test in the box's own frame; a ray that starts
    // inside the box does not hit it, as with every other shape.
    void HitBox(const btCollisionObject& object) {
        const btTransform& pose = object.getWorldTransform();
        const btVector3 half =
            static_cast<const btBoxShape*>(object.getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
        float enter = 0, exit = 1;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (std::abs(a[i]) > half[i]) return;
                continue;
            }
            float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            exit = std::min(exit, t1);
            if (enter > exit) return;
        }
        if (axis < 0 || enter >= m_closestHitFraction) return; // starts inside, or something is nearer
        btVector3 normal(0, 0, 0);
        normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
        btCollisionWorld::LocalRayResult r(&object, nullptr, pose.getBasis() * normal, enter);
        addSingleResult(r, true);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.Resolve(r.m_collisionObject, child);
        if (!c || (!all && r.m_hitFraction >= m_closestHitFraction)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const RaycastHit hit{ToVec(from.lerp(to, r.m_hitFraction)), ToVec(normal.normalized()),
                             r.m_hitFraction * length, c};
        if (!all) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            if (!results.empty()) results[0] = hit;
            count = 1;
            return m_closestHitFraction;
        }
        Insert(hit);
        return m_closestHitFraction;
    }

    void Insert(const RaycastHit& hit) {
        for (int i = 0; i < count; ++i)
            if (results[static_cast<std::size_t>(i)].collider == hit.collider) {
                if (hit.distance < results[static_cast<std::size_t>(i)].distance)
                    results[static_cast<std::size_t>(i)] = hit;
                return;
            }
        const auto capacity = static_cast<int>(results.size());
        if (count < capacity) {
            results[static_cast<std::size_t>(count++)] = hit;
        } else {
            auto farthest = std::max_element(
                results.begin(), results.end(),
                [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
            if (farthest == results.end() || farthest->distance <= hit.distance) return;
            *farthest = hit;
        }
    }

    QueryFilter filter;
    btVector3 from, to;
    float length;
    bool all;
    std::span<RaycastHit> results;
    int count = 0;
};

struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
    OverlapQuery(QueryFilter f, const btCollisionObject& p, std::span<Collider*> out)
        : filter(f), probe(p), results(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        const bool probeIsA = a->getCollisionObject() == &probe;
        Collider* c = filter.Resolve(probeIsA ? b->getCollisionObject() : a->getCollisionObject(),
                                     probeIsA ? indexB : indexA);
        if (!c) return 0;
        for (int i = 0; i < count; ++i)
            if (results[static_cast<std::size_t>(i)] == c) return 0;
        if (count < static_cast<int>(results.size())) results[static_cast<std::size_t>(count++)] = c;
        return 0;
    }

    QueryFilter filter;
    const btCollisionObject& probe;
    std::span<Collider*> results;
    int count = 0;
};

// The nearest solid that a swept capsule meets. Bullet reports a shape the capsule starts in at
// fraction 0 with a normal that may point anywhere; a hit whose normal does not oppose the motion
// is one the capsule is leaving, so it is passed over and a mover resting on the ground can walk
// off it.
struct SweepQuery final : btCollisionWorld::ClosestConvexResultCallback {
    SweepQuery(QueryFilter f, const btVector3& a, const btVector3& b)
        : ClosestConvexResultCallback(a, b), filter(f), motion((b - a).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (normal.dot(motion) > -1e-3f) return m_closestHitFraction;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.Resolve(r.m_hitCollisionObject, child);
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    QueryFilter filter;
    btVector3 motion;
    Collider* collider = nullptr;
};

bool Ray(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance, btVector3& from,
         btVector3& to) {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
    from = ToBt(origin);
    to = ToBt(origin + direction / length * std::min(maxDistance, kFarthest));
    return true;
}
} // namespace

bool PhysicsWorld::Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                           unsigned layerMask, QueryTriggers triggers, RaycastHit* hit) {
    Flush();
    btVector3 from, to;
    if (!Ray(origin, direction, maxDistance, from, to)) return false;
    RaycastHit nearest;
    RayQuery query({layerMask, triggers == QueryTriggers::Collide, nullptr}, from, to, false, {&nearest, 1});
    scene_->world.rayTest(from, to, query);
    if (query.count == 0) return false;
    if (hit) *hit = nearest;
    return true;
}

int PhysicsWorld::RaycastAll(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                             unsigned layerMask, QueryTriggers triggers, std::span<RaycastHit> results) {
    Flush();
    btVector3 from, to;
    if (results.empty() || !Ray(origin, direction, maxDistance, from, to)) return 0;
    RayQuery query({layerMask, triggers == QueryTriggers::Collide, nullptr}, from, to, true, results);
    scene_->world.rayTest(from, to, query);
    std::sort(results.begin(), results.begin() + query.count,
              [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return query.count;
}

int PhysicsWorld::OverlapSphere(const engine::Vec3& centre, float radius, unsigned layerMask,
                                QueryTriggers triggers, std::span<Collider*> results) {
    Flush();
    if (results.empty()) return 0;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapQuery query({layerMask, triggers == QueryTriggers::Collide, nullptr}, probe, results);
    scene_->world.contactTest(&probe, query);
    return query.count;
}

bool PhysicsWorld::CapsuleCast(const engine::Vec3& centre, float radius, float height,
                               const engine::Vec3& direction, float maxDistance, unsigned layerMask,
                               const Rigidbody* ignore, RaycastHit& hit) {
    Flush();
    btVector3 from, to;
    if (!(radius > 0) || !Ray(centre, direction, maxDistance, from, to)) return false;
    btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.0f));
    SweepQuery query({layerMask, false, ignore}, from, to);
    scene_->world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), query);
    if (!query.hasHit() || !query.collider) return false;
    const float length = (to - from).length();
    hit = {ToVec(query.m_hitPointWorld), ToVec(query.m_hitNormalWorld.normalized()),
           query.m_closestHitFraction * length, query.collider};
    return true;
}

const btCollisionObject* PhysicsWorld::CastWheelRay(const engine::Vec3& from, const engine::Vec3& to,
                                                    const Rigidbody& self, GroundCache& cache,
                                                    engine::Vec3& point, engine::Vec3& normal, float& fraction) {
    const btVector3 a = ToBt(from), b = ToBt(to);
    RaycastHit nearest;
    RayQuery query({Physics::kDefaultRaycastLayers, false, &self}, a, b, false, {&nearest, 1});
    // A wheel stands on static solids (their own tree) or on another body; never on a trigger.
    ground_->RayTest(a, b, cache, [&](const btCollisionObject& object) { query.Test(object); });
    // The ray's own box first: most bodies of a level are far from the wheel, and comparing two
    // boxes is a fraction of the slab test.
    btVector3 low = a, high = b;
    low.setMin(b);
    high.setMax(a);
    for (const Rigidbody* body : bodies_) {
        if (body == &self || !body->inWorld_) continue;
        const btBroadphaseProxy* proxy = body->body_->getBroadphaseHandle();
        if (!proxy || !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        btScalar along = 1;
        btVector3 ignored;
        if (btRayAabb(a, b, proxy->m_aabbMin, proxy->m_aabbMax, along, ignored)) query.Test(*body->body_);
    }
    if (query.count == 0) return nullptr;
    point = nearest.point;
    normal = nearest.normal;
    fraction = query.m_closestHitFraction;
    return query.m_collisionObject;
}

} // namespace physics
