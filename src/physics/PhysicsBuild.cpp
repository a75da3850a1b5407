/*
 * Flush drains the dirty lists in dependency order. Rebuild gives a collider a fresh shape and one
 * of three roles: static geometry with its own object, a part of a body's shape, or a trigger
 * riding a body. A new or removed part marks its body dirty, and RebuildBody then joins the parts
 * around the centre of mass and raises the body's generation. Joints and vehicles compare that
 * number with the one they were built for to know when to be made again. RecreateBullet carries
 * the built objects over into a new scene.
 */
#include "physics/BulletMath.h"
#include "physics/BulletScene.h"
#include "physics/CharacterJoint.h"
#include "physics/Collider.h"
#include "physics/GroundTree.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"

#include <algorithm>

// Building Bullet objects from components: what Flush does with the colliders, bodies and
// vehicles that were added or changed since the last step.
namespace physics {
namespace {
constexpr float kSleepLinear = 0.2f, kSleepAngular = 0.2f;

// An empty shape has no inertia to calculate, and Bullet reads zero inertia as a body that cannot
// turn, so a body without parts borrows a cube's: mass 6 gives (1, 1, 1).
btVector3 InertiaOf(const btCollisionShape& shape, float mass) {
    btVector3 inertia(0, 0, 0);
    if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE)
        inertia = btVector3(1, 1, 1) * (mass / 6); // a unit cube's
    else
        shape.calculateLocalInertia(mass, inertia);
    return inertia;
}
} // namespace

void PhysicsWorld::Flush() {
    if (flushing_) return; // a callback during a flush queries what is built so far
    if (!resetPending_ && dirtyColliders_.empty() && dirtyBodies_.empty() && !vehiclesDirty_ && !jointsDirty_)
        return;
    flushing_ = true;
    if (resetPending_) {
        resetPending_ = false;
        RecreateBullet();
    }
    // Colliders first (they join bodies), then bodies (which may send their parts round again).
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        // The slot and the flag are cleared before the rebuild, so the collider can be marked
        // again while it runs. Going by index and reading the size each turn keeps the loop valid
        // when the list grows; empty slots are skipped.
        for (std::size_t i = 0; i < dirtyColliders_.size(); ++i)
            if (Collider* c = dirtyColliders_[i]) {
                dirtyColliders_[i] = nullptr;
                c->dirty_ = false;
                Rebuild(*c);
            }
        dirtyColliders_.clear();
        for (std::size_t i = 0; i < dirtyBodies_.size(); ++i)
            if (Rigidbody* b = dirtyBodies_[i]) {
                dirtyBodies_[i] = nullptr;
                b->dirty_ = false;
                RebuildBody(*b);
            }
        dirtyBodies_.clear();
    }
    // Joints and vehicles wait until both lists are empty, because they refer to the finished
    // bodies and read their generations.
    BuildJoints();
    // Cleared only after the loop above, since RebuildBody sets it.
    vehiclesDirty_ = false;
    for (VehicleController* v : vehicles_) {
        // A vehicle needs a built body of this world on its own object. It is built when it has no
        // Bullet vehicle yet or when the body was rebuilt since, say from generation 3 to 4.
        Rigidbody* body = v->gameObject().GetComponent<Rigidbody>();
        if (body && body->world_ == this && body->body_ &&
            (!v->vehicle_ || v->builtGeneration_ != body->generation_))
            v->Build(*this);
    }
    flushing_ = false;
}

// The search starts at the collider's own object and goes up, so the nearest body wins. A body
// that does not belong to this world is passed over and the search goes on to its parents.
Rigidbody* PhysicsWorld::HomeOf(const Collider& collider) const {
    for (const engine::Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && body->world_ == this)
            return body;
    return nullptr;
}

void PhysicsWorld::MarkPartsDirty(Rigidbody& body) {
    for (Collider* c : body.parts_)
        MarkDirty(*c);
    for (Collider* c : body.riders_)
        MarkDirty(*c);
}

void PhysicsWorld::ComputeLocalPose(Collider& collider, const Rigidbody& body, engine::Vec3& position,
                                    engine::Quat& rotation) const {
    const engine::Transform& t = collider.transform();
    const engine::Transform& bt = body.transform();
    const engine::Quat toBody = glm::inverse(bt.rotation());
    // The offset is in world units along the body's axes, with scale already applied: under an
    // unrotated body at x = 10 with scale 2, a child at local x = 1 stands at world x = 12 and
    // gets offset 2. The body's scale must not be applied to it again.
    position = toBody * (t.TransformPoint(collider.center) - bt.position());
    rotation = glm::normalize(toBody * t.rotation());
}

void PhysicsWorld::Rebuild(Collider& collider) {
    const bool trigger = collider.isTrigger;
    // Switching between trigger and solid changes what its pairs are: end them first.
    if (collider.role_ != Collider::Role::None && collider.builtTrigger_ != trigger) {
        contacts_.EndPairsOf(collider);
        // The collider may have left this world while its pairs were ended; then there is nothing
        // to build.
        if (collider.world_ != this) return;
    }
    // Detaching comes before the new shape is made: a static or riding object points at the old
    // shape until it is removed, and a part's old shape has to be handed to its body rather than
    // freed by the assignment below.
    Detach(collider);
    Rigidbody* home = HomeOf(collider);
    collider.home_ = home;
    collider.builtTrigger_ = trigger;
    collider.builtScale_ = collider.transform().lossyScale();
    collider.shape_ = collider.MakeShape(collider.builtScale_);
    collider.version_ = collider.transform().version();
    if (home && !trigger) {
        collider.role_ = Collider::Role::Part;
        collider.index_ = static_cast<int>(home->parts_.size());
        home->parts_.push_back(&collider);
        ComputeLocalPose(collider, *home, collider.localPosition_, collider.localRotation_);
        // The body's Bullet shape does not contain the new part yet; marking the body gets it
        // rebuilt later in the same flush.
        MarkDirty(*home);
    } else if (home) {
        BuildRider(collider, *home);
    } else {
        BuildStatic(collider);
    }
}

// Undoes what the collider's role set up and leaves it with no role, home or index. The old shape
// stays with the collider except for a part, whose body takes it over.
void PhysicsWorld::Detach(Collider& collider) {
    switch (collider.role_) {
    case Collider::Role::None:
        break;
    case Collider::Role::Static: {
        collider.transform().StopWatching(collider);
        if (collider.staticChanged_) {
            // The entry is blanked rather than erased, so the other entries keep their positions.
            std::replace(changedStatics_.begin(), changedStatics_.end(), &collider, static_cast<Collider*>(nullptr));
            collider.staticChanged_ = false;
        }
        // The tree's leaf points at the collision object, so it goes before the object is freed.
        if (collider.groundLeaf_) ground_->Remove(collider.groundLeaf_);
        collider.groundLeaf_ = nullptr;
        scene_->world.removeCollisionObject(collider.object_.get());
        collider.object_.reset();
        const auto index = static_cast<std::size_t>(collider.index_);
        // The last entry fills the gap, which avoids shifting the list: removing index 1 of four
        // moves entry 3 into slot 1 and sets its collider's index to 1. If the removed entry is
        // the last, it is copied onto itself and popped.
        statics_[index] = statics_.back();
        statics_[index].collider->index_ = collider.index_;
        statics_.pop_back();
        break;
    }
    case Collider::Role::Part: {
        Rigidbody& body = *collider.home_;
        // Erased in order rather than swapped with the last, because the first part gives the body
        // its friction and bounciness. The parts behind it are renumbered to match.
        body.parts_.erase(body.parts_.begin() + collider.index_);
        for (std::size_t i = 0; i < body.parts_.size(); ++i)
            body.parts_[i]->index_ = static_cast<int>(i);
        // The body's shape still points at this one until it is rebuilt.
        body.retired_.push_back(std::move(collider.shape_));
        MarkDirty(body);
        break;
    }
    case Collider::Role::Rider: {
        Rigidbody& body = *collider.home_;
        scene_->world.removeCollisionObject(collider.object_.get());
        collider.object_.reset();
        // The body is not marked dirty here, since a trigger is no part of its shape or its centre
        // of mass.
        body.riders_.erase(body.riders_.begin() + collider.index_);
        for (std::size_t i = 0; i < body.riders_.size(); ++i)
            body.riders_[i]->index_ = static_cast<int>(i);
        break;
    }
    }
    collider.role_ = Collider::Role::None;
    collider.home_ = nullptr;
    collider.index_ = -1;
}

void PhysicsWorld::BuildStatic(Collider& collider) {
    collider.role_ = Collider::Role::Static;
    collider.info_ = {&collider, nullptr, collider.gameObject().layer(), collider.builtTrigger_, false};
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setUserPointer(&collider.info_);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (collider.builtTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setFriction(collider.friction);
    object->setRestitution(collider.bounciness);
    const engine::Transform& t = collider.transform();
    object->setWorldTransform(ToBt(t.TransformPoint(collider.center), t.rotation()));
    // These objects are all added with group 1 and a full mask, so Bullet's own filter lets their
    // pairs through; layer and kind travel in the info behind the user pointer.
    scene_->world.addCollisionObject(object.get(), 1, -1);
    object->setActivationState(ISLAND_SLEEPING);
    // Insert reads the box through the broadphase handle, which the object has only once it is in
    // the world. Triggers get no leaf, as wheels do not stand on them.
    if (!collider.builtTrigger_) collider.groundLeaf_ = ground_->Insert(*object);
    collider.object_ = std::move(object);
    collider.index_ = static_cast<int>(statics_.size());
    statics_.push_back({&collider.gameObject(), &collider, collider.version_, collider.info_.layer});
    collider.transform().Watch(collider);
}

// Moves a built static collider without making a new shape, so it does not cover a change of
// scale. The broadphase box is refreshed before the ground tree, which copies it, and the version
// is stored both in the collider and in its list entry.
void PhysicsWorld::PlaceStatic(Collider& collider) {
    const engine::Transform& t = collider.transform();
    collider.object_->setWorldTransform(ToBt(t.TransformPoint(collider.center), t.rotation()));
    scene_->world.updateSingleAabb(collider.object_.get());
    if (collider.groundLeaf_) ground_->Update(collider.groundLeaf_, *collider.object_);
    collider.version_ = t.version();
    statics_[static_cast<std::size_t>(collider.index_)].version = collider.version_;
}

void PhysicsWorld::BuildRider(Collider& collider, Rigidbody& body) {
    collider.role_ = Collider::Role::Rider;
    ComputeLocalPose(collider, body, collider.localPosition_, collider.localRotation_);
    collider.info_ = {&collider, &body, collider.gameObject().layer(), true, body.simulated_};
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setUserPointer(&collider.info_);
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    collider.object_ = std::move(object);
    collider.index_ = static_cast<int>(body.riders_.size());
    body.riders_.push_back(&collider);
    // Placed before it joins the world, so its first broadphase box is already at the body. The
    // collider has to be in the rider list and own its object by now, because PlaceRiders goes
    // through that list.
    PlaceRiders(body);
    scene_->world.addCollisionObject(collider.object_.get(), 1, -1);
    // PlaceRiders wakes riders of kinematic bodies only, so a rider on a simulated body gets its
    // state here.
    WakeRider(collider, body);
}

// A trigger on a body that forces move is awake for good, so Bullet tracks its bounds. One on a
// kinematic body is awake for the step after it was placed or moved and asleep otherwise: then
// Bullet neither recomputes its bounds nor tests it against static geometry, which is asleep too
// (what it touched stays touched), while anything that moves still meets it. A level places
// dozens of these (bottles waiting to be knocked over) and most never move.
void PhysicsWorld::WakeRider(Collider& rider, const Rigidbody& body) {
    // Forced, because Bullet's ordinary setter does not leave DISABLE_DEACTIVATION, which a rider
    // has to do when its body turns kinematic.
    rider.object_->forceActivationState(body.simulated_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

void PhysicsWorld::PlaceRiders(Rigidbody& body) {
    if (body.riders_.empty()) return;
    const engine::Transform& bt = body.transform();
    const engine::Vec3 origin = bt.position();
    const engine::Quat turn = bt.rotation();
    for (Collider* c : body.riders_) {
        c->object_->setWorldTransform(ToBt(origin + turn * c->localPosition_, turn * c->localRotation_));
        c->version_ = c->transform().version();
        if (!body.simulated_) WakeRider(*c, body);
    }
}

// Joins the parts into one shape centred on the centre of mass, then creates the Bullet body or
// gives the existing one the new shape. Mass, flags and gravity are left to ApplyState, which runs
// while the body is out of the world.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
    const engine::Transform& t = body.transform();
    body.builtScale_ = t.lossyScale();
    for (Collider* c : body.parts_)
        ComputeLocalPose(*c, body, c->localPosition_, c->localRotation_);

    engine::Vec3 com = body.centerOfMass;
    if (body.automaticCenterOfMass) {
        // The middle of the parts, weighted by their volumes.
        com = engine::Vec3(0);
        float total = 0;
        for (Collider* c : body.parts_) {
            // The floor gives a flat part a small weight and keeps the total above zero. Volumes 1
            // and 3 at x = 0 and x = 4 put the centre at 12 / 4 = 3; without parts it stays at the
            // body's origin.
            const float v = std::max(c->Volume(c->builtScale_), 1e-6f);
            com += c->localPosition_ * v;
            total += v;
        }
        if (total > 0) com /= total;
    }
    body.com_ = com;

    // One part sitting on the centre of mass is used as it is; anything else is a compound.
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    if (body.parts_.empty()) {
        if (!body.emptyShape_) body.emptyShape_ = std::make_unique<btEmptyShape>();
        shape = body.emptyShape_.get();
    } else if (body.parts_.size() == 1 && glm::length(body.parts_[0]->localPosition_ - com) < 1e-6f &&
               std::abs(body.parts_[0]->localRotation_.w) > 1 - 1e-6f) {
        // Bullet takes a shape's origin as the centre of mass, so a lone part with no offset and
        // no turn needs no wrapper. The rotation test takes the absolute value of w because a
        // quaternion and its negative are the same turn.
        shape = body.parts_[0]->shape_.get();
    } else {
        // Children are shifted so that the centre of mass becomes the origin: with the centre at x
        // = 3, a part at x = 4 is added at x = 1.
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.parts_.size()));
        for (Collider* c : body.parts_)
            compound->addChildShape(ToBt(c->localPosition_ - com, c->localRotation_), c->shape_.get());
        shape = compound.get();
    }

    // Bullet reads a mass of zero as immovable, so a tiny positive mass stands in for zero or
    // less.
    const float mass = std::max(body.mass.get(), 1e-4f);
    if (!body.body_) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, InertiaOf(*shape, mass));
        body.body_ = std::make_unique<btRigidBody>(info);
        body.body_->setUserPointer(&body.info_);
        body.body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    } else {
        RemoveFromBullet(body);
        body.body_->setCollisionShape(shape);
    }
    // The old compound and the shapes of detached parts are freed only now that the body points at
    // its new shape.
    body.compound_ = std::move(compound);
    body.retired_.clear();

    btRigidBody& rb = *body.body_;
    // Bullet's pose is that of the centre of mass, not of the transform, so the offset is turned
    // with the body and added.
    const btTransform pose = ToBt(t.position() + t.rotation() * com, t.rotation());
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    if (!body.parts_.empty()) {
        rb.setFriction(body.parts_[0]->friction);
        rb.setRestitution(body.parts_[0]->bounciness);
    }
    // Continuous collision once a step moves the body further than its thinnest half.
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // Bounds of 2 by 1 by 4 have halves 1, 0.5 and 2: sweeping starts once a step moves the body
    // more than 0.5, with a sphere of radius 0.4.
    const float thinnest =
        body.parts_.empty() ? 0.0f : std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    rb.setCcdMotionThreshold(body.continuousCollision ? thinnest : 0.0f); // 0: never swept
    rb.setCcdSweptSphereRadius(thinnest * 0.8f);
    body.version_ = t.version();
    // State comes before adding: as a body is added, Bullet sorts it as static or not by its flags
    // and gives it the world's gravity unless a flag forbids it.
    ApplyState(body);
    AddToBullet(body);
    PlaceRiders(body);
    // Joints and vehicles built for the earlier generation are now out of date; the two flags make
    // Flush look at them.
    ++body.generation_;
    jointsDirty_ = true;
    vehiclesDirty_ = true;
}

// Applies changed settings without rebuilding the shape. The body is taken out and added again
// because Bullet reads its flags on adding, and one that was outside the world stays outside.
void PhysicsWorld::ApplyBodyState(Rigidbody& body) {
    if (!body.body_) return; // read when it is built
    const bool wasIn = body.inWorld_;
    RemoveFromBullet(body);
    ApplyState(body);
    if (wasIn) AddToBullet(body);
}

void PhysicsWorld::ApplyState(Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    const bool kinematic = body.isKinematic;
    const float mass = std::max(body.mass.get(), 1e-4f);
    // simulated_ still tells the state before this call, so velocities are saved only on the
    // switch to kinematic. A second call while kinematic does not overwrite them with the zeros
    // set below.
    if (kinematic && body.simulated_) {
        // A kinematic body keeps the velocity it had, to resume with it.
        body.keptVelocity_ = ToVec(rb.getLinearVelocity());
        body.keptAngularVelocity_ = ToVec(rb.getAngularVelocity());
    }
    const RigidbodyConstraints frozen = body.constraints;
    // A frozen axis gets factor 0 and a free one 1, so freezing only position Y gives a linear
    // factor of (1, 0, 1).
    auto axis = [frozen](RigidbodyConstraints flag) { return HasFlag(frozen, flag) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                 axis(RigidbodyConstraints::FreezePositionY),
                                 axis(RigidbodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                  axis(RigidbodyConstraints::FreezeRotationY),
                                  axis(RigidbodyConstraints::FreezeRotationZ)));
    rb.setDamping(0, 0);
    if (kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0)); // marks it static, which a kinematic body is not
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(mass, InertiaOf(*rb.getCollisionShape(), mass));
        // Only a body that was not simulated until now takes the kept velocities back; one already
        // moving keeps its own. The factors drop any motion along axes frozen in the meantime.
        if (!body.simulated_) {
            rb.setLinearVelocity(ToBt(body.keptVelocity_) * rb.getLinearFactor());
            rb.setAngularVelocity(ToBt(body.keptAngularVelocity_) * rb.getAngularFactor());
        }
        rb.forceActivationState(body.neverSleeps_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rb.activate(true);
    }
    // The inertia in world axes depends on the local inertia and the orientation, either of which
    // may just have been set.
    rb.updateInertiaTensor();
    if (body.useGravity && !kinematic) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns this acceleration into a force using the current mass, so it has to follow
        // setMassProps.
        rb.setGravity(ToBt(gravity_));
    } else {
        // Without this flag, adding a simulated body to the world again would give it the world's
        // gravity.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    body.builtKinematic_ = kinematic;
    body.simulated_ = !kinematic;
    body.info_.dynamic = !kinematic;
    // The riders' pair rules and sleep state depend on whether the body is simulated, so they
    // change along with it.
    for (Collider* c : body.riders_) {
        c->info_.dynamic = !kinematic;
        WakeRider(*c, body);
    }
}

void PhysicsWorld::AddToBullet(Rigidbody& body) {
    if (body.inWorld_) return;
    scene_->world.addRigidBody(body.body_.get(), 1, -1);
    body.inWorld_ = true;
}

void PhysicsWorld::RemoveFromBullet(Rigidbody& body) {
    if (!body.inWorld_) return;
    scene_->world.removeRigidBody(body.body_.get());
    body.inWorld_ = false;
}

// Joints and vehicles are taken down first because they refer to the bodies, and every object
// leaves the old scene before it is destroyed. The collision objects and their shapes are kept, so
// the ground tree's leaves still point at live objects.
void PhysicsWorld::RecreateBullet() {
    // Everything that survives the scene load moves into a fresh world, in the same order.
    for (CharacterJoint* j : joints_)
        TakeDown(*j);
    jointsDirty_ = true;
    for (VehicleController* v : vehicles_)
        v->Teardown();
    for (Rigidbody* b : bodies_) {
        RemoveFromBullet(*b);
        for (Collider* c : b->riders_)
            scene_->world.removeCollisionObject(c->object_.get());
    }
    for (const StaticEntry& e : statics_)
        scene_->world.removeCollisionObject(e.collider->object_.get());
    scene_ = std::make_unique<BulletScene>(rules_, ToBt(gravity_));
    for (const StaticEntry& e : statics_) {
        scene_->world.addCollisionObject(e.collider->object_.get(), 1, -1);
        e.collider->object_->setActivationState(ISLAND_SLEEPING);
    }
    for (Rigidbody* b : bodies_) {
        // A body that was never built has nothing to add; RebuildBody adds it later.
        if (b->body_) AddToBullet(*b);
        for (Collider* c : b->riders_) {
            scene_->world.addCollisionObject(c->object_.get(), 1, -1);
            WakeRider(*c, *b);
        }
    }
    vehiclesDirty_ = true;
}

} // namespace physics

namespace physics {

namespace {
// A cone-twist joint whose twist axis runs from the anchor to the centre of mass of the held
// body (its own up axis when the two meet), in the pose both bodies have now.
std::unique_ptr<btTypedConstraint> MakeLimitedJoint(const CharacterJoint& joint, btRigidBody& a, btRigidBody& b,
                                                    const btVector3& anchor) {
    btVector3 axis = a.getWorldTransform().getOrigin() - anchor;
    // Within 0.1 mm of the anchor (1e-8 is the squared length) the direction is useless and could
    // not be normalized reliably.
    if (axis.length2() < 1e-8f) axis = a.getWorldTransform().getBasis().getColumn(1);
    axis.normalize();
    btVector3 side, up;
    btPlaneSpace1(axis, side, up);
    // The matrix is given row by row, which makes axis, side and up its columns. The twist axis
    // comes first because Bullet's cone-twist joint twists about its frame's x axis.
    btTransform frame(btMatrix3x3(axis.x(), side.x(), up.x(), axis.y(), side.y(), up.y(), axis.z(), side.z(), up.z()),
                      anchor);
    // The same world frame is expressed in each body's space, so the joint starts at zero twist
    // and swing in the present pose.
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, a.getWorldTransform().inverse() * frame,
                                                        b.getWorldTransform().inverse() * frame);
    // Both swing directions share one limit, giving a round cone. Limits stop short of a half
    // turn, so 200 becomes 179, and a negative twist limit becomes 0.
    const btScalar swing = btRadians(std::min(joint.swingLimit, 179.0f));
    cone->setLimit(swing, swing, btRadians(std::clamp(joint.twistLimit, 0.0f, 179.0f)), 0.9f, 0.3f, 0.5f);
    return cone;
}
} // namespace

// Joints whose two bodies are built get their constraint, made again after either body was
// rebuilt (its centre of mass, and so the pivots, may have moved).
void PhysicsWorld::BuildJoints() {
    if (!jointsDirty_) return;
    jointsDirty_ = false;
    for (CharacterJoint* j : joints_) {
        Rigidbody* a = j->gameObject().GetComponent<Rigidbody>();
        Rigidbody* b = j->connectedBody.getOrNull();
        const bool ready = a && b && a != b && a->world_ == this && b->world_ == this && a->body_ && b->body_;
        // An existing joint is dropped when it is no longer ready, connects other bodies or was
        // made for an earlier generation of either. One that passes is left alone, so its rest
        // pose is not reset.
        if (j->constraint_ && (!ready || j->bodyA_ != a || j->bodyB_ != b ||
                               j->generationA_ != a->generation_ || j->generationB_ != b->generation_))
            TakeDown(*j);
        if (!ready || j->constraint_) continue;
        const btVector3 anchor = ToBt(j->transform().TransformPoint(j->anchor));
        const btTransform& poseA = a->body_->getWorldTransform();
        const btTransform& poseB = b->body_->getWorldTransform();
        // Without a positive swing limit the joint only holds the two anchor points together and
        // the bodies turn freely; the twist limit is then unused.
        if (j->swingLimit > 0)
            j->constraint_ = MakeLimitedJoint(*j, *a->body_, *b->body_, anchor);
        else
            j->constraint_ = std::make_unique<btPoint2PointConstraint>(*a->body_, *b->body_, poseA.invXform(anchor),
                                                                       poseB.invXform(anchor));
        // The second argument stops the two joined bodies from colliding with each other.
        scene_->world.addConstraint(j->constraint_.get(), true);
        j->bodyA_ = a;
        j->bodyB_ = b;
        j->generationA_ = a->generation_;
        j->generationB_ = b->generation_;
    }
}

// Does nothing when there is no constraint, so callers need not check. The world holds a bare
// pointer to the constraint, which is therefore removed before it is freed.
void PhysicsWorld::TakeDown(CharacterJoint& joint) {
    if (!joint.constraint_) return;
    scene_->world.removeConstraint(joint.constraint_.get());
    joint.constraint_.reset();
    joint.bodyA_ = joint.bodyB_ = nullptr;
}

// A joint that already belongs to a world is left there. Its constraint is made at the next flush,
// once both bodies are built.
void PhysicsWorld::Register(CharacterJoint& joint) {
    if (joint.world_) return;
    joint.world_ = this;
    joints_.push_back(&joint);
    jointsDirty_ = true;
}

void PhysicsWorld::Unregister(CharacterJoint& joint) {
    if (joint.world_ != this) return;
    // The constraint goes while the joint is still known here, so Bullet keeps no pointer to it
    // after the joint leaves.
    TakeDown(joint);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
    joint.world_ = nullptr;
}

} // namespace physics
