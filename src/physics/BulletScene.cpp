#include "physics/BulletScene.h"

#include <LinearMath/btPoolAllocator.h>

#include <stdexcept>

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
    // The dispatcher's pool hands every pair algorithm a block of one size.
    if (configuration.getCollisionAlgorithmPool()->getElementSize() < CapsuleBoxCreateFunc::AlgorithmSize())
        throw std::logic_error("the capsule-box pair algorithm does not fit Bullet's algorithm pool");
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &capsuleBox);
    world.setGravity(gravity);
    world.setForceUpdateAllAabbs(false);
    // A body at rest sleeps after 0.4 s below the sleep speeds (Bullet waits 2 s), as the
    // usual game physics engines do; a settled prop then costs nothing.
    gDeactivationTime = 0.4f;
}

} // namespace physics
