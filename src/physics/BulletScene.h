#pragma once

#include "physics/CapsuleBoxCollision.h"
#include "physics/ObjectInfo.h"

#include <btBulletDynamicsCommon.h>

namespace physics {

inline const ObjectInfo* InfoOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
}

// Bullet's collision pipeline with our pair rules in both places Bullet asks: when the
// broadphase finds a new overlapping pair, and every step before the narrowphase (so switching a
// body kinematic or a collider to a trigger takes effect without re-adding anything).
class RuleDispatcher final : public btCollisionDispatcher {
public:
    RuleDispatcher(btCollisionConfiguration* configuration, const PairRules& rules);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    // Tests one pair; a trigger pair first forgets last step's points (see the definition).
    static void TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    const PairRules& rules_;
    btManifoldArray manifolds_; // TestPair's scratch, kept so a step allocates nothing
};

class RuleFilter final : public btOverlapFilterCallback {
public:
    explicit RuleFilter(const PairRules& rules) : rules_(rules) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PairRules& rules_;
};

// One Bullet world. Static objects are left asleep so Bullet does not recompute their bounds
// every step; we update them when they move.
struct BulletScene {
    explicit BulletScene(const PairRules& rules, const btVector3& gravity);
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDefaultCollisionConfiguration configuration;
    CapsuleBoxCreateFunc capsuleBox; // registered with the dispatcher for both orders
    RuleDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    RuleFilter filter;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

} // namespace physics
