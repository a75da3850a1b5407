#include "physics/BulletScene.h"

namespace physics {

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
    world.setGravity(gravity);
    world.setForceUpdateAllAabbs(false);
}

} // namespace physics
