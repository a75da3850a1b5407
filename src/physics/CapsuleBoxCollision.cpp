#include "physics/CapsuleBoxCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace physics {

namespace {

// Closer than this the core segment counts as touching the box.
constexpr float kTouch = 1e-4f;

// Squared distance from the point a + t d to the box.
float DistanceSquared(const btVector3& a, const btVector3& d, const btVector3& half, float t) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float outside = std::max(0.0f, std::abs(a[i] + t * d[i]) - half[i]);
        sum += outside * outside;
    }
    return sum;
}

// The place along the segment a + t d (t in 0..1) nearest the box. The squared distance is a
// convex piecewise quadratic in t whose pieces end where the segment crosses a face plane, so
// the minimum of each piece is found exactly and the least of them taken.
float NearestOnSegment(const btVector3& a, const btVector3& d, const btVector3& half, float& distanceSquared) {
    float cuts[8] = {0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) continue;
        for (const float side : {-half[i], half[i]}) {
            const float t = (side - a[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            int at = n++; // insertion keeps the cuts in order
            for (; at > 0 && cuts[at - 1] > t; --at)
                cuts[at] = cuts[at - 1];
            cuts[at] = t;
        }
    }
    float best = 0;
    distanceSquared = DistanceSquared(a, d, half, 0);
    for (int k = 0; k + 1 < n; ++k) {
        const float from = cuts[k], to = cuts[k + 1];
        if (to - from < 1e-9f) continue;
        // On this piece each axis is below, inside or above the box throughout; the squared
        // distance is the sum over the axes outside of (a + t d - face)^2 = A t^2 + 2 B t + C.
        const float middle = 0.5f * (from + to);
        float quadratic = 0, linear = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = a[i] + middle * d[i];
            if (std::abs(x) <= half[i]) continue;
            const float face = x > 0 ? half[i] : -half[i];
            quadratic += d[i] * d[i];
            linear += (a[i] - face) * d[i];
        }
        const float t = quadratic > 0 ? std::clamp(-linear / quadratic, from, to) : from;
        const float s = DistanceSquared(a, d, half, t);
        if (s < distanceSquared) {
            distanceSquared = s;
            best = t;
        }
    }
    return best;
}

// Fills `out` for the segment point at t; false when it is further than `reach` past the radius.
bool ContactAt(const btVector3& a, const btVector3& d, float radius, const btVector3& half, float reach, float t,
               CapsuleBoxContact& out) {
    const btVector3 p = a + d * t;
    const btVector3 q(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                      std::clamp(p.z(), -half.z(), half.z()));
    const btVector3 gap = p - q;
    const float distance = gap.length();
    if (distance - radius > reach || distance < kTouch) return false;
    const btVector3 normal = gap / distance;
    out.onSegment = t;
    out.distance = distance;
    for (int i = 0; i < 3; ++i) {
        out.normal[i] = normal[i];
        out.onBox[i] = q[i];
    }
    return true;
}

// Bullet's convex pair algorithm with the exact test in front; the general test remains for
// a capsule sunk in by its whole radius. Both write into the same manifold.
class CapsuleBoxAlgorithm final : public btConvexConvexAlgorithm {
public:
    CapsuleBoxAlgorithm(btPersistentManifold* manifold, bool ownsManifold, const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        btConvexPenetrationDepthSolver* depthSolver)
        : btConvexConvexAlgorithm(manifold, info, body0, body1, depthSolver, 0, 3), manifold_(manifold),
          ownsManifold_(ownsManifold) {}
    ~CapsuleBoxAlgorithm() override {
        if (ownsManifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper& capsuleSide = capsuleFirst ? *body0 : *body1;
        const btCollisionObjectWrapper& boxSide = capsuleFirst ? *body1 : *body0;
        const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleSide.getCollisionShape());
        const auto& box = static_cast<const btBoxShape&>(*boxSide.getCollisionShape());
        result->setPersistentManifold(manifold_);

        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        const btTransform& boxPose = boxSide.getWorldTransform();
        const btTransform toBox = boxPose.inverseTimes(capsuleSide.getWorldTransform());
        const btVector3 a = toBox(axis), b = toBox(-axis);
        const float radius = capsule.getRadius();
        CapsuleBoxContact contacts[3];
        const int n = CapsuleBoxContacts(a, b, radius, box.getHalfExtentsWithMargin(),
                                         manifold_->getContactBreakingThreshold(), contacts);
        if (n < 0) {
            btConvexConvexAlgorithm::processCollision(body0, body1, info, result);
        } else {
            // Contacts are reported on the manifold's second body: the box's surface point
            // and its outward normal, or the capsule's surface point and the normal into the box.
            const bool boxIsSecond = manifold_->getBody1() == boxSide.getCollisionObject();
            for (int i = 0; i < n; ++i) {
                const CapsuleBoxContact& c = contacts[i];
                const btVector3 normal = boxPose.getBasis() * btVector3(c.normal[0], c.normal[1], c.normal[2]);
                const btVector3 onBox = boxPose * btVector3(c.onBox[0], c.onBox[1], c.onBox[2]);
                const float depth = c.distance - radius;
                if (boxIsSecond)
                    result->addContactPoint(normal, onBox, depth);
                else
                    result->addContactPoint(-normal, onBox + normal * depth, depth);
            }
        }
        if (ownsManifold_) result->refreshContactPoints();
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (ownsManifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_;
    bool ownsManifold_;
};

} // namespace

int CapsuleBoxContacts(const btVector3& a, const btVector3& b, float radius, const btVector3& half, float reach,
                       CapsuleBoxContact (&out)[3]) {
    const btVector3 d = b - a;
    float distanceSquared = 0;
    const float nearest = NearestOnSegment(a, d, half, distanceSquared);
    if (distanceSquared < kTouch * kTouch) return -1;
    int n = 0;
    if (!ContactAt(a, d, radius, half, reach, nearest, out[n])) return 0;
    ++n;
    // The end caps as well, so a capsule lying along a face rests on both ends at once; one
    // within a tenth of the radius of the nearest point adds nothing.
    const float length = d.length();
    for (const float end : {0.0f, 1.0f})
        if (std::abs(end - nearest) * length > 0.1f * radius && ContactAt(a, d, radius, half, reach, end, out[n])) ++n;
    return n;
}

btCollisionAlgorithm* CapsuleBoxCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                   const btCollisionObjectWrapper* body0,
                                                                   const btCollisionObjectWrapper* body1) {
    // A manifold of its own unless one is shared (a child of a compound shape may be handed
    // one), made now in the order of the two sides, which is the order the pair is tested in.
    btPersistentManifold* manifold = info.m_manifold;
    const bool owns = manifold == nullptr;
    if (owns) manifold = info.m_dispatcher1->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(AlgorithmSize());
    return new (memory) CapsuleBoxAlgorithm(manifold, owns, info, body0, body1, &depthSolver_);
}

int CapsuleBoxCreateFunc::AlgorithmSize() { return static_cast<int>(sizeof(CapsuleBoxAlgorithm)); }

} // namespace physics
