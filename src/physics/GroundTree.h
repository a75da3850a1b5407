#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace physics {

// The static solids a wheel can stand on, in a bounding-volume tree of their own. Wheel rays walk
// this tree instead of the whole broadphase, which also holds every trigger volume of a level
// (coins, gates, checkpoints): those outnumber the solids and a wheel never stands on them.
// A leaf's box is the broadphase's box of its object, so both trees see the same bounds.
class GroundTree {
public:
    GroundTree() = default;
    GroundTree(const GroundTree&) = delete;
    GroundTree& operator=(const GroundTree&) = delete;

    // The object must be in the collision world already (its broadphase box is read).
    btDbvtNode* Insert(btCollisionObject& object) { return tree_.insert(BoxOf(object), &object); }
    void Update(btDbvtNode* leaf, const btCollisionObject& object) {
        btDbvtVolume box = BoxOf(object);
        tree_.update(leaf, box);
    }
    void Remove(btDbvtNode* leaf) { tree_.remove(leaf); }
    bool empty() const { return tree_.empty(); }

    // Calls visit(object) for every leaf whose box the segment from..to crosses.
    template <class Visit> void RayTest(const btVector3& from, const btVector3& to, Visit&& visit) {
        const btVector3 along = to - from;
        const btScalar length = along.length();
        if (tree_.empty() || !(length > 0)) return;
        const btVector3 direction = along / length;
        const btVector3 inverse(Inverse(direction.x()), Inverse(direction.y()), Inverse(direction.z()));
        unsigned signs[3] = {inverse.x() < 0, inverse.y() < 0, inverse.z() < 0};
        Collector<Visit> collector{visit};
        const btVector3 none(0, 0, 0);
        tree_.rayTestInternal(tree_.m_root, from, to, inverse, signs, length, none, none, stack_, collector);
    }

private:
    template <class Visit> struct Collector final : btDbvt::ICollide {
        explicit Collector(Visit& v) : visit(v) {}
        void Process(const btDbvtNode* leaf) override {
            visit(*static_cast<const btCollisionObject*>(leaf->data));
        }
        Visit& visit;
    };

    static btScalar Inverse(btScalar v) { return v == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / v; }
    static btDbvtVolume BoxOf(const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        return btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    }

    btDbvt tree_;
    btAlignedObjectArray<const btDbvtNode*> stack_; // kept: a ray test allocates nothing
};

} // namespace physics
