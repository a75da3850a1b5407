/*
 * Keeps the joint registered with the current physics world while it is enabled, and withdraws it
 * on disable or destruction.
 */
#include "physics/CharacterJoint.h"

#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace physics {

const engine::TypeInfo<CharacterJoint> CharacterJoint::type{
    "CharacterJoint",
    engine::Fields{{"connectedBody", &CharacterJoint::connectedBody},
                   {"anchor", &CharacterJoint::anchor},
                   {"swingLimit", &CharacterJoint::swingLimit},
                   {"twistLimit", &CharacterJoint::twistLimit}}};

// Defined here, where the Bullet header completes btTypedConstraint, because the unique_ptr member
// needs the full type to delete it.
CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    if (world_) world_->Unregister(*this);
}

void CharacterJoint::OnEnable() { PhysicsWorld::Current().Register(*this); }

void CharacterJoint::OnDisable() {
    if (world_) world_->Unregister(*this);
}

} // namespace physics
