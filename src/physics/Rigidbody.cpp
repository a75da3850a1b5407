/*
 * Carries a body's motion state and passes its setting changes on to the PhysicsWorld it is
 * registered with. While simulated_ is set, velocities are read from and written to the Bullet
 * body; otherwise they live in the kept fields, so callers need not know which holds. Continuous
 * forces and torques pile up in force_ and torque_ for the next step, whereas impulses and
 * velocity changes act on the velocity at once.
 */
#include "physics/Rigidbody.h"

#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace physics {

// Room for a first solid part: a body placed with only a trigger gets one in the middle of a run.
Rigidbody::Rigidbody() { parts_.reserve(1); }

// The two links are separate: world_ is set while the body is registered, expectedBy_ from Awake
// on. The body must leave the world's lists before its memory goes, and the room kept for it is
// given back even if it was never enabled.
Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
    if (expectedBy_) expectedBy_->ForgetExpectedBody();
}

// A body placed switched off (a bottle waiting to be knocked over) joins the world later: the
// world keeps room for it from now on, so joining then allocates nothing.
void Rigidbody::Awake() {
    // A repeated Awake must not count the body twice, because the destructor gives back one place.
    if (expectedBy_) return;
    expectedBy_ = &PhysicsWorld::Current();
    expectedBy_->ExpectBody();
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

// Setting stores a plain function pointer taking a Component, hence the static callbacks and the
// cast; it holds because each setting here is constructed with its own Rigidbody as owner.
void Rigidbody::BodyChanged(engine::Component& self) {
    auto& body = static_cast<Rigidbody&>(self);
    if (body.world_) body.world_->ApplyBodyState(body);
}

// Marks the body for a rebuild at the next flush, unlike BodyChanged, which has the new values
// applied at once.
void Rigidbody::ShapeChanged(engine::Component& self) {
    auto& body = static_cast<Rigidbody&>(self);
    if (body.world_) body.world_->MarkDirty(body);
}

// Turning the automatic centre off calls ShapeChanged by itself only if it was on. The explicit
// call covers a second assignment, when the flag is already false.
void Rigidbody::CenterChanged(engine::Component& self) {
    auto& body = static_cast<Rigidbody&>(self);
    body.automaticCenterOfMass = false;
    ShapeChanged(self);
}

// The index counts only when the body uses the compound, whose children share the order of parts_.
// With a single plain shape the first part is the answer whatever index Bullet reports; an index
// outside the compound gives nullptr.
Collider* Rigidbody::PartAt(int childIndex) const {
    if (parts_.empty()) return nullptr;
    if (!compound_ || !body_ || body_->getCollisionShape() != compound_.get()) return parts_.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(parts_.size())) return nullptr;
    return parts_[static_cast<std::size_t>(childIndex)];
}

// ---------------------------------------------------------------- motion

engine::Vec3 Rigidbody::velocity() const {
    return simulated_ ? ToVec(body_->getLinearVelocity()) : keptVelocity_;
}

void Rigidbody::SetVelocity(const engine::Vec3& v) {
    if (!simulated_) {
        keptVelocity_ = v;
        return;
    }
    // The factor cancels motion along frozen axes: (3, 1, 0) with factor (1, 0, 1) becomes (3, 0,
    // 0). A zero velocity does not wake the body, so stopping a sleeping one leaves it asleep.
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    if (v != engine::Vec3(0)) body_->activate();
}

engine::Vec3 Rigidbody::angularVelocity() const {
    return simulated_ ? ToVec(body_->getAngularVelocity()) : keptAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const engine::Vec3& w) {
    if (!simulated_) {
        keptAngularVelocity_ = w;
        return;
    }
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    if (w != engine::Vec3(0)) body_->activate();
}

engine::Vec3 Rigidbody::worldCenterOfMass() const {
    // com_ is valid once a body has been built. Before that an explicit centre is used, or the
    // object's origin if the centre is automatic. The offset is rotated but not scaled.
    const engine::Vec3 local = body_ ? com_ : (automaticCenterOfMass ? engine::Vec3(0) : centerOfMass.get());
    return transform().position() + transform().rotation() * local;
}

// Adds the turning part, angular velocity cross arm: spinning at 2 rad/s about +Y, a point 3 along
// +X gains (0, 0, -6).
engine::Vec3 Rigidbody::GetPointVelocity(const engine::Vec3& worldPoint) const {
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

engine::Vec3 Rigidbody::position() const { return transform().position(); }
engine::Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(const engine::Vec3& p) {
    // The transform goes first, since Teleport moves the body to wherever the transform is.
    transform().SetPosition(p);
    if (world_) world_->Teleport(*this);
}

void Rigidbody::SetRotation(const engine::Quat& q) {
    transform().SetRotation(q);
    if (world_) world_->Teleport(*this);
}

// Only records the target; position() stays as it was until a step acts on it, and a later call
// before then replaces it.
void Rigidbody::MovePosition(const engine::Vec3& p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const engine::Quat& q) {
    hasMoveRotation_ = true;
    moveRotation_ = glm::normalize(q);
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const engine::Vec3& force, ForceMode mode) {
    if (isKinematic) return;
    // The floor keeps the divisions below finite for a zero or negative mass.
    const float m = std::max(mass.get(), 1e-4f);
    // For mass 2, an Acceleration of 3 stores a force of 6, while an Impulse of 6 changes the
    // velocity by 3 right away.
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        force_ += force * m;
        break;
    case ForceMode::Impulse:
        SetVelocity(velocity() + force / m);
        break;
    case ForceMode::VelocityChange:
        SetVelocity(velocity() + force);
        break;
    }
    // Stored forces do not wake a sleeping body by themselves, so it is woken here for the step
    // that uses them.
    WakeUp();
}

void Rigidbody::AddRelativeForce(const engine::Vec3& localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const engine::Vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    // Torque over the world inertia; before the body exists, a unit-sized body's is assumed.
    auto turn = [&](const engine::Vec3& t) {
        return body_ ? ToVec(body_->getInvInertiaTensorWorld() * ToBt(t)) : t / std::max(mass.get(), 1e-4f);
    };
    switch (mode) {
    case ForceMode::Force:
        torque_ += torque;
        break;
    case ForceMode::Acceleration:
        // Angular acceleration becomes torque through the inertia, the inverse of the inverse
        // tensor Bullet keeps.
        torque_ += body_ ? ToVec(body_->getInvInertiaTensorWorld().inverse() * ToBt(torque)) : torque;
        break;
    case ForceMode::Impulse:
        SetAngularVelocity(angularVelocity() + turn(torque));
        break;
    case ForceMode::VelocityChange:
        SetAngularVelocity(angularVelocity() + torque);
        break;
    }
    WakeUp();
}

// The push acts on the centre of mass in full wherever the point lies; the arm only adds spin,
// none if the force passes through the centre. Per-mass modes reach AddTorque as Force or Impulse,
// because handing the mode on would take the cross product for an angular acceleration and skip
// the inertia.
void Rigidbody::AddForceAtPosition(const engine::Vec3& force, const engine::Vec3& worldPoint,
                                   ForceMode mode) {
    AddForce(force, mode);
    const float m = std::max(mass.get(), 1e-4f);
    const engine::Vec3 arm = worldPoint - worldCenterOfMass();
    // The turning part is a force or an impulse at the point; per-mass modes scale it by the mass.
    switch (mode) {
    case ForceMode::Force:
        AddTorque(glm::cross(arm, force), ForceMode::Force);
        break;
    case ForceMode::Acceleration:
        AddTorque(glm::cross(arm, force * m), ForceMode::Force);
        break;
    case ForceMode::Impulse:
        AddTorque(glm::cross(arm, force), ForceMode::Impulse);
        break;
    case ForceMode::VelocityChange:
        AddTorque(glm::cross(arm, force * m), ForceMode::Impulse);
        break;
    }
}

void Rigidbody::AddExplosionForce(float power, const engine::Vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const engine::Vec3 com = worldCenterOfMass();
    // Range and fall-off use the real centre, and only the centre of mass counts: at distance 4 of
    // radius 10, a power of 100 becomes 60.
    const float distance = glm::length(com - centre);
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    // Only the direction uses the lowered centre: a body 3 away at the same height, with a
    // modifier of 4, is pushed along 0.6 sideways and 0.8 up.
    engine::Vec3 away = com - (centre - engine::Vec3(0, upwardsModifier, 0));
    const float length = glm::length(away);
    // With no distance there is no direction to normalise, so the push goes straight up.
    away = length > 1e-6f ? away / length : engine::kUp;
    AddForce(away * (power * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!simulated_) return;
    // Velocities are cleared first, or the body would resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (simulated_) body_->activate(true);
}

} // namespace physics
