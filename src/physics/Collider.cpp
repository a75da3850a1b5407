/*
 * Ties a collider to the physics world: enabling registers it, disabling or destruction
 * unregisters it, and changes in between are passed on.
 */
#include "physics/Collider.h"

#include "physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace physics {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::Changed(engine::Component& self) {
    auto& collider = static_cast<Collider&>(self);
    if (collider.world_) collider.world_->MarkDirty(collider);
}

// Parts and riders are skipped, since their pose is kept relative to their body.
void Collider::TransformChanged() {
    if (world_ && role_ == Role::Static) world_->StaticChanged(*this);
}

} // namespace physics
