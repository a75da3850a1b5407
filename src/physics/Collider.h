#pragma once

#include "engine/core/TypeInfo.h"
#include "physics/ObjectInfo.h"
#include "physics/Setting.h"

#include <memory>

class btCollisionObject;
class btCollisionShape;
struct btDbvtNode;

namespace physics {

class PhysicsWorld;
class Rigidbody;

// A collision volume on a game object. With no Rigidbody above it in the hierarchy it is static
// geometry; under a Rigidbody a solid collider becomes part of that body's shape and a trigger
// rides along with it. Triggers report overlaps and solids report collisions to the components
// of both objects and of their bodies' objects.
class Collider : public engine::Component, private engine::TransformWatcher {
public:
    Setting<bool> isTrigger{*this, &Collider::Changed, false};
    Setting<engine::Vec3> center{*this, &Collider::Changed, engine::Vec3(0)}; // in the object's own space
    Setting<float> friction{*this, &Collider::Changed, 0.6f};
    Setting<float> bounciness{*this, &Collider::Changed, 0.0f};

    Collider();
    ~Collider() override;

    // The body this collider belongs to, or nullptr while it is static geometry.
    Rigidbody* attachedRigidbody() const { return home_; }

    void OnEnable() override;
    void OnDisable() override;

    static inline const engine::TypeInfo<Collider> type{
        "Collider", engine::Fields{{"isTrigger", &Collider::isTrigger},
                                   {"center", &Collider::center},
                                   {"friction", &Collider::friction},
                                   {"bounciness", &Collider::bounciness}}};

protected:
    // The volume in its own space at the object's world scale, without the centre offset.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const engine::Vec3& scale) const = 0;
    // Volume at that scale; it weights the automatic centre of mass of a body.
    virtual float Volume(const engine::Vec3& scale) const = 0;
    // Tells the world that the shape must be rebuilt (a subclass field changed).
    static void Changed(engine::Component& self);

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactTracker;
    // Static geometry, a solid part of a body's shape, or a trigger riding a body.
    enum class Role : unsigned char { None, Static, Part, Rider };

    // Static geometry watches its transform: a change queues it for the next step's sync.
    void TransformChanged() override;

    PhysicsWorld* world_ = nullptr; // set while registered
    Rigidbody* home_ = nullptr;
    Role role_ = Role::None;
    int slot_ = -1;  // identity in contact pairs
    int index_ = -1; // place in the world's static list or in the body's part or rider list
    bool dirty_ = false;
    bool staticChanged_ = false; // queued in the world's changed statics
    bool builtTrigger_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // static geometry and riders
    btDbvtNode* groundLeaf_ = nullptr;          // static solids: the leaf in the wheels' ground tree
    ObjectInfo info_;
    engine::Vec3 localPosition_{0}; // parts and riders: pose relative to the body's transform
    engine::Quat localRotation_{1, 0, 0, 0};
    engine::Vec3 builtScale_{1};
    unsigned long long version_ = 0; // transform version the world last saw
};

} // namespace physics
