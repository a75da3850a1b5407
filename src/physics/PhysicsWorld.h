#pragma once

#include "engine/core/Engine.h"
#include "physics/ContactTracker.h"
#include "physics/ObjectInfo.h"
#include "physics/Physics.h"

#include <memory>
#include <span>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace physics {

class CharacterJoint;
class Collider;
class Rigidbody;
class VehicleController;

struct BulletScene;
class GroundTree;
struct GroundCache;

// The Bullet world of one engine run. It is an engine service, made by the first collider,
// body or query (Engine::GetService), and it joins the frame as a system: every fixed step it
// moves what game code teleported, applies drag and forces, steps Bullet once by the fixed step,
// writes dynamic poses back into the transforms and delivers trigger and collision callbacks.
// A scene load starts a fresh Bullet world, so a level runs the same way every time it is loaded.
class PhysicsWorld final : public engine::Service, public engine::System {
public:
    explicit PhysicsWorld(engine::Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, made on first use.
    static PhysicsWorld& Current();

    void PhysicsStep(float fixedDeltaTime) override;
    void OnSceneUnloading() override;

    // Builds what was added or changed since the last step (steps and queries do this first).
    void Flush();
    // Moves bodies and static geometry whose transforms changed since the last step.
    void SyncTransforms();

    engine::Vec3 gravity() const { return gravity_; }
    void SetGravity(const engine::Vec3& g);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool LayersCollide(int layerA, int layerB) const;

    bool Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                 unsigned layerMask, QueryTriggers triggers, RaycastHit* hit);
    int RaycastAll(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                   unsigned layerMask, QueryTriggers triggers, std::span<RaycastHit> results);
    int OverlapSphere(const engine::Vec3& centre, float radius, unsigned layerMask, QueryTriggers triggers,
                      std::span<Collider*> results);
    bool CapsuleCast(const engine::Vec3& centre, float radius, float height, const engine::Vec3& direction,
                     float maxDistance, unsigned layerMask, const Rigidbody* ignore, RaycastHit& hit);
    // The nearest solid along a wheel's ray that is not part of `self`; nullptr when none. The
    // cache holds the ground near the vehicle between its rays.
    const btCollisionObject* CastWheelRay(const engine::Vec3& from, const engine::Vec3& to,
                                          const Rigidbody& self, GroundCache& cache, engine::Vec3& point,
                                          engine::Vec3& normal, float& fraction);

    btDiscreteDynamicsWorld& bullet();
    std::size_t contactPairCount() const { return contacts_.pairCount(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Every registered body, parents before children, in the order they joined the world.
    std::span<Rigidbody* const> bodies() const { return bodies_; }
    std::size_t staticCount() const { return statics_.size(); }

    // --- components register themselves
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkDirty(Collider& collider);
    // A static collider's transform or layer changed (it watches them): synced at the next step.
    void StaticChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Every awake Rigidbody, registered or not yet: the body lists keep room for all of them.
    void ExpectBody();
    void ForgetExpectedBody() { --expectedBodies_; }
    void MarkDirty(Rigidbody& body);
    // Mass, gravity, constraints and the kinematic switch, applied to a built body at once.
    void ApplyBodyState(Rigidbody& body);
    // Moves a built body to its transform now (Rigidbody::SetPosition and the like).
    void Teleport(Rigidbody& body);
    void Register(CharacterJoint& joint);
    void Unregister(CharacterJoint& joint);
    void Register(VehicleController& vehicle);
    void Unregister(VehicleController& vehicle);

private:
    // Static geometry and the values seen when the collider was last placed: the step compares
    // them when its transform or layer changed.
    struct StaticEntry {
        const engine::GameObject* object;
        Collider* collider;
        unsigned long long version; // the collider's version_
        int layer;                  // the collider's info_.layer
    };

    // --- building (PhysicsBuild.cpp)
    void Rebuild(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void ApplyState(Rigidbody& body);
    void Detach(Collider& collider);
    void BuildStatic(Collider& collider);
    void BuildRider(Collider& collider, Rigidbody& body);
    void PlaceStatic(Collider& collider);
    void PlaceRiders(Rigidbody& body);
    void WakeRider(Collider& rider, const Rigidbody& body);
    void ComputeLocalPose(Collider& collider, const Rigidbody& body, engine::Vec3& position,
                          engine::Quat& rotation) const;
    Rigidbody* HomeOf(const Collider& collider) const;
    void AdoptCollidersBelow(const engine::Transform& t, Rigidbody& body);
    void MarkPartsDirty(Rigidbody& body);
    void RecreateBullet();
    void AddToBullet(Rigidbody& body);
    void RemoveFromBullet(Rigidbody& body);
    void BuildJoints();
    void TakeDown(CharacterJoint& joint);

    // --- stepping (PhysicsWorld.cpp)
    void SyncStatics();
    void SyncBody(Rigidbody& body);
    void PrepareBody(Rigidbody& body, float dt);
    void WriteBack(Rigidbody& body);
    int AllocateSlot();
    void FreeSlot(int slot);

    engine::Engine& engine_;
    PairRules rules_;
    engine::Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<BulletScene> scene_; // after the rules and gravity it is made from
    std::unique_ptr<GroundTree> ground_; // the static solids, for wheel rays
    ContactTracker contacts_;
    std::vector<Collider*> colliders_; // by slot
    std::vector<StaticEntry> statics_;
    std::vector<Collider*> changedStatics_; // since the last sync; nullptr: taken down meanwhile
    std::vector<Rigidbody*> bodies_; // parents before children
    std::size_t expectedBodies_ = 0;
    std::vector<VehicleController*> vehicles_;
    std::vector<CharacterJoint*> joints_;
    bool jointsDirty_ = false;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<int> freeSlots_; // a min-heap: slots are reused lowest first
    bool flushing_ = false;
    bool vehiclesDirty_ = false;
    bool resetPending_ = false;
};

} // namespace physics
