#include "physics/BulletScene.h"

#include <LinearMath/btPoolAllocator.h>

#include <stdexcept>

namespace physics {

RuleDispatcher::RuleDispatcher(btCollisionConfiguration* configuration, const PairRules& rules)
    : btCollisionDispatcher(configuration), rules_(rules) {
    manifolds_.reserve(8);
    setNearCallback(&RuleDispatcher::TestPair);
}

// A trigger needs no contact history, and a kept point misleads: one found on the way in only
// grows deeper as a body passes through, so it would say "inside" until the broadphase boxes
// part, which can be well past the trigger. A trigger pair tested this step therefore starts
// without its old points and ends with only what overlaps now. A pair not tested (both sides
// asleep) keeps its points, and so what it touched. A concave trigger finds points only near its
// surface and keeps its own.
void RuleDispatcher::TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<RuleDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const ObjectInfo* ia = InfoOf(a);
    const ObjectInfo* ib = InfoOf(b);
    if (pair.m_algorithm && ia && ib && (ia->trigger || ib->trigger) && !a->getCollisionShape()->isConcave() &&
        !b->getCollisionShape()->isConcave() && self.needsCollision(a, b)) {
        self.manifolds_.resize(0);
        pair.m_algorithm->getAllContactManifolds(self.manifolds_);
        for (int i = 0; i < self.manifolds_.size(); ++i)
            self.manifolds_[i]->clearManifold();
    }
    defaultNearCallback(pair, dispatcher, info);
}

bool RuleDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const ObjectInfo* ia = InfoOf(a);
    const ObjectInfo* ib = InfoOf(b);
    return ia && ib && rules_.ShouldTest(*ia, *ib);
}

bool RuleFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const ObjectInfo* ia = InfoOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const ObjectInfo* ib = InfoOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return ia && ib && rules_.ShouldTest(*ia, *ib);
}

BulletScene::BulletScene(const PairRules& rules, const btVector3& gravity)
    : dispatcher(&configuration, rules), filter(rules),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // The dispatcher's pool hands every pair algorithm a block of one size.
    if (configuration.getCollisionAlgorithmPool()->getElementSize() < CapsuleBoxCreateFunc::AlgorithmSize())
        throw std::logic_error("the capsule-box pair algorithm does not fit Bullet's algorithm pool");
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &capsuleBox);
    world.setGravity(gravity);
    world.setForceUpdateAllAabbs(false);
    // A moving proxy's box reaches a quarter of its size ahead in the direction it moves, so a body
    // crossing the level updates the broadphase tree every few steps instead of every step.
    broadphase.setVelocityPrediction(0.25f);
    // A body at rest sleeps after 0.4 s below the sleep speeds (Bullet waits 2 s), as the
    // usual game physics engines do; a settled prop then costs nothing.
    gDeactivationTime = 0.4f;
}

} // namespace physics
