#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

class btBoxShape;
class btCapsuleShape;
class btTransform;
class btVector3;

namespace physics {

// Contacts between a capsule and a box, computed exactly from the capsule's core segment and
// the box. Bullet's general convex pair test (GJK) costs a rolling capsule on a road box about
// 8,000 instructions a step and finds one point at a time; this finds the closest point and
// both end caps at once in a few hundred, so a capsule lying on a face rests on two points
// from its first step. While the core segment touches the box (the capsule sunk in by its
// whole radius) the pair falls back to Bullet's test, which resolves deep penetration.
class CapsuleBoxCreateFunc final : public btCollisionAlgorithmCreateFunc {
public:
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    // Bytes an algorithm of this kind takes from the dispatcher's pool.
    static int AlgorithmSize();

private:
    btGjkEpaPenetrationDepthSolver depthSolver_;
};

// One contact of a capsule's surface with a box, in the box's own space.
struct CapsuleBoxContact {
    float onSegment; // 0 at the capsule's first end cap centre, 1 at the other
    float distance;  // from the segment point to the box (not less the radius)
    float normal[3]; // from the box towards the capsule
    float onBox[3];  // the closest point on the box
};

// The contacts a capsule (core segment a-b in the box's space, `radius`) makes with a box of
// half extents `half` centred at the origin within `reach` of its surface: the segment's
// closest point and its two end caps, nearest first. Returns how many were written (0 to 3),
// or -1 when the segment itself touches the box (no separating normal to offer).
int CapsuleBoxContacts(const btVector3& a, const btVector3& b, float radius, const btVector3& half,
                       float reach, CapsuleBoxContact (&out)[3]);

} // namespace physics
