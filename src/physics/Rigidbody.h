#pragma once

#include "engine/core/TypeInfo.h"
#include "physics/ObjectInfo.h"
#include "physics/Setting.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace physics {

class Collider;
class PhysicsWorld;

// How AddForce and its kin change the motion (the numbers match common content).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes a body may not move along or turn about, in world axes. Assigning replaces the whole set.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
} // namespace physics
template <> struct engine::IsFlagSet<physics::RigidbodyConstraints> : std::true_type {};
namespace physics {
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body. Its shape is made of the solid colliders on its object and on children that
// have no body of their own. Drag is ours: each fixed step v ← v·max(0, 1 − drag·dt), so drags
// well above 1 stop a body within a few steps. A kinematic body follows its transform (or
// MovePosition) and keeps the velocity it had, which it resumes when it becomes dynamic again.
class Rigidbody final : public engine::Component {
public:
    Setting<float> mass{*this, &Rigidbody::BodyChanged, 1.0f};
    float drag = 0;
    float angularDrag = 0.05f;
    Setting<bool> useGravity{*this, &Rigidbody::BodyChanged, true};
    Setting<bool> isKinematic{*this, &Rigidbody::BodyChanged, false};
    Setting<RigidbodyConstraints> constraints{*this, &Rigidbody::BodyChanged, RigidbodyConstraints::None};
    // Relative to the object's origin, in its rotated frame. Assigning one turns the automatic
    // centre (the volume-weighted middle of the colliders) off; ResetCenterOfMass turns it on.
    Setting<engine::Vec3> centerOfMass{*this, &Rigidbody::CenterChanged, engine::Vec3(0)};
    Setting<bool> automaticCenterOfMass{*this, &Rigidbody::ShapeChanged, true};
    // Continuous collision: a step that moves the body further than its thinnest half is swept,
    // so it cannot pass through thin geometry. Off, the body is tested where each step leaves it,
    // which costs nothing extra; for small props whose passing through a wall would not matter.
    Setting<bool> continuousCollision{*this, &Rigidbody::ShapeChanged, true};

    Rigidbody();
    ~Rigidbody() override;

    engine::Vec3 velocity() const;
    void SetVelocity(const engine::Vec3& v);
    engine::Vec3 angularVelocity() const; // radians per second
    void SetAngularVelocity(const engine::Vec3& w);
    engine::Vec3 GetPointVelocity(const engine::Vec3& worldPoint) const;
    engine::Vec3 worldCenterOfMass() const;

    // Pose of the object; setting it moves the body at once (a teleport that keeps velocity).
    engine::Vec3 position() const;
    engine::Quat rotation() const;
    void SetPosition(const engine::Vec3& p);
    void SetRotation(const engine::Quat& q);
    // Moves there during the next step; a kinematic body pushes what it meets on the way.
    void MovePosition(const engine::Vec3& p);
    void MoveRotation(const engine::Quat& q);

    void AddForce(const engine::Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const engine::Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const engine::Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const engine::Vec3& force, const engine::Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Pushes away from `centre`, falling off linearly to nothing at `radius` (0: no fall-off);
    // the push is aimed as if the explosion sat `upwardsModifier` lower, which lifts the body.
    void AddExplosionForce(float power, const engine::Vec3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    void ResetCenterOfMass() { automaticCenterOfMass = true; }
    // The collider of this body's shape that Bullet reports by child index; nullptr when none.
    Collider* PartAt(int childIndex) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static inline const engine::TypeInfo<Rigidbody> type{
        "Rigidbody",
        engine::Fields{{"mass", &Rigidbody::mass},
                       {"drag", &Rigidbody::drag},
                       {"angularDrag", &Rigidbody::angularDrag},
                       {"useGravity", &Rigidbody::useGravity},
                       {"isKinematic", &Rigidbody::isKinematic},
                       {"constraints", &Rigidbody::constraints},
                       {"centerOfMass", &Rigidbody::centerOfMass},
                       {"automaticCenterOfMass", &Rigidbody::automaticCenterOfMass},
                       {"continuousCollision", &Rigidbody::continuousCollision}},
        engine::Operations{{"velocity", &Rigidbody::velocity},
                           {"SetVelocity", &Rigidbody::SetVelocity},
                           {"angularVelocity", &Rigidbody::angularVelocity},
                           {"SetAngularVelocity", &Rigidbody::SetAngularVelocity},
                           {"IsSleeping", &Rigidbody::IsSleeping},
                           {"Sleep", &Rigidbody::Sleep},
                           {"WakeUp", &Rigidbody::WakeUp},
                           {"ResetCenterOfMass", &Rigidbody::ResetCenterOfMass}}};

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class VehicleController;
    static void BodyChanged(engine::Component& self);
    static void ShapeChanged(engine::Component& self);
    static void CenterChanged(engine::Component& self);

    PhysicsWorld* world_ = nullptr; // set while registered
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::vector<std::unique_ptr<btCollisionShape>> retired_; // parts' old shapes, until the rebuild
    PhysicsWorld* expectedBy_ = nullptr; // the world that keeps room for this body from Awake on
    std::vector<Collider*> parts_;
    std::vector<Collider*> riders_;
    ObjectInfo info_;
    int depth_ = 0; // in the hierarchy; parents write their poses before their children
    bool dirty_ = false;
    bool inWorld_ = false;
    bool builtKinematic_ = false;
    bool simulated_ = false;   // a dynamic Bullet body exists: its velocity is the one that counts
    bool neverSleeps_ = false; // a vehicle's body
    unsigned generation_ = 0;  // counts shape rebuilds (a vehicle re-mounts its wheels)
    engine::Vec3 com_{0};      // centre of mass in use, object frame
    engine::Vec3 builtScale_{1};
    unsigned long long version_ = 0;
    engine::Vec3 keptVelocity_{0}; // counts while not simulated_
    engine::Vec3 keptAngularVelocity_{0};
    engine::Vec3 force_{0}; // accumulated until the next step
    engine::Vec3 torque_{0};
    engine::Vec3 velocityBeforeStep_{0};
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    engine::Vec3 movePosition_{0};
    engine::Quat moveRotation_{1, 0, 0, 0};
};

} // namespace physics
