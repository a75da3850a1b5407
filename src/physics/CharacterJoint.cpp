#include "physics/CharacterJoint.h"

#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

const TypeInfo<CharacterJoint> CharacterJoint::type{
    "CharacterJoint",
    Fields{{"connectedBody", &CharacterJoint::connectedBody}, {"anchor", &CharacterJoint::anchor}}};

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    if (world_) world_->Unregister(*this);
}

void CharacterJoint::OnEnable() { PhysicsWorld::Current().Register(*this); }

void CharacterJoint::OnDisable() {
    if (world_) world_->Unregister(*this);
}

} // namespace engine
