#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btAabbUtil2.h>

namespace physics {

// The leaves near one vehicle's wheels, gathered from the ground tree with a box around them and
// used again while each wheel ray stays inside that box and the tree is unchanged: a car moves a
// few decimetres a step, so most steps test a handful of boxes instead of walking the tree.
struct GroundCache {
    btVector3 low{0, 0, 0}, high{0, 0, 0};
    unsigned long long version = 0; // of the tree when gathered; 0: never
    btAlignedObjectArray<const btDbvtNode*> leaves;
};

// The static solids a wheel can stand on, in a bounding-volume tree of their own. Wheel rays walk
// this tree instead of the whole broadphase, which also holds every trigger volume of a level
// (coins, gates, checkpoints) that a wheel never stands on. A leaf's box is the broadphase's box
// of its object, so both trees see the same bounds.
class GroundTree {
public:
    GroundTree() = default;
    GroundTree(const GroundTree&) = delete;
    GroundTree& operator=(const GroundTree&) = delete;

    // The object must be in the collision world already (its broadphase box is read).
    btDbvtNode* Insert(btCollisionObject& object) {
        ++version_;
        return tree_.insert(BoxOf(object), &object);
    }
    void Update(btDbvtNode* leaf, const btCollisionObject& object) {
        ++version_;
        btDbvtVolume box = BoxOf(object);
        tree_.update(leaf, box);
    }
    void Remove(btDbvtNode* leaf) {
        ++version_;
        tree_.remove(leaf);
    }

    // Calls visit(object) for every leaf whose box the segment from..to crosses, gathering the
    // cache's leaves again when the segment leaves its box or the tree changed since.
    template <class Visit>
    void RayTest(const btVector3& from, const btVector3& to, GroundCache& cache, Visit&& visit) {
        btVector3 low = from, high = to;
        low.setMin(to);
        high.setMax(from);
        if (cache.version != version_ || !Inside(low, high, cache)) Gather(low, high, cache);
        for (int i = 0; i < cache.leaves.size(); ++i) {
            const btDbvtNode* leaf = cache.leaves[i];
            btScalar along = 1;
            btVector3 normal;
            if (btRayAabb(from, to, leaf->volume.Mins(), leaf->volume.Maxs(), along, normal))
                visit(*static_cast<const btCollisionObject*>(leaf->data));
        }
    }

private:
    static constexpr btScalar kReach = 4; // metres around the first ray: a car's four wheels and more

    struct Collector final : btDbvt::ICollide {
        explicit Collector(GroundCache& c) : cache(c) {}
        void Process(const btDbvtNode* leaf) override { cache.leaves.push_back(leaf); }
        GroundCache& cache;
    };

    static bool Inside(const btVector3& low, const btVector3& high, const GroundCache& cache) {
        return low.x() >= cache.low.x() && low.y() >= cache.low.y() && low.z() >= cache.low.z() &&
               high.x() <= cache.high.x() && high.y() <= cache.high.y() && high.z() <= cache.high.z();
    }
    void Gather(const btVector3& low, const btVector3& high, GroundCache& cache) {
        const btVector3 reach(kReach, kReach, kReach);
        cache.low = low - reach;
        cache.high = high + reach;
        cache.version = version_;
        cache.leaves.resize(0); // keeps its storage
        Collector collector(cache);
        tree_.collideTVNoStackAlloc(tree_.m_root, btDbvtVolume::FromMM(cache.low, cache.high), stack_, collector);
    }
    static btDbvtVolume BoxOf(const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        return btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    }

    btDbvt tree_;
    btAlignedObjectArray<const btDbvtNode*> stack_; // kept: a query allocates nothing once warm
    unsigned long long version_ = 1;
};

} // namespace physics
