/*
 * Mirrors engine objects into one Bullet world and carries each step's results back. Registering,
 * and most changes found in transforms, only put colliders and bodies on dirty lists; the flush
 * that follows deals with them before anything simulates. A step reads outside changes in,
 * flushes, prepares bodies and vehicles, simulates, writes poses back and reports contacts last.
 * Stored transform versions let the sync tell a move made elsewhere from one the step wrote
 * itself. Unregistering can run contact callbacks, so it checks its state again after them.
 */
#include "physics/PhysicsWorld.h"

#include "physics/BulletHeap.h"
#include "physics/BulletMath.h"
#include "physics/BulletScene.h"
#include "physics/CharacterJoint.h"
#include "physics/Collider.h"
#include "physics/GroundTree.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"

#include <algorithm>
#include <stdexcept>

namespace physics {
namespace {
PhysicsWorld* current = nullptr;

// Before the first world, so that everything Bullet holds comes from its free lists.
BulletScene* MakeScene(const PairRules& rules, const btVector3& gravity) {
    BulletHeap::Install();
    return new BulletScene(rules, gravity);
}

// A root has depth 0 and its grandchild depth 2. The body list is sorted by this number.
int DepthOf(const engine::Transform& t) {
    int depth = 0;
    for (const engine::Transform* p = t.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// Blanks the entry instead of erasing it, so the other entries keep their places; whoever walks
// the list has to skip nulls.
template <class T> void Forget(std::vector<T*>& list, const T* item) {
    for (T*& entry : list)
        if (entry == item) entry = nullptr;
}
} // namespace

// Members initialise in the order the class declares them, so gravity_ must be declared ahead of
// scene_, which is built from its value.
PhysicsWorld::PhysicsWorld(engine::Engine& engine)
    : engine_(engine), scene_(MakeScene(rules_, ToBt(gravity_))),
      ground_(std::make_unique<GroundTree>()) {
    // A throw here means the destructor does not run for this object, so `current` goes on
    // pointing at the first world.
    if (current) throw std::logic_error("only one physics world may run at a time");
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // The engine destroys its objects before its services, so normally nothing is left here;
    // whatever is gets cut loose without callbacks.
    contacts_.Clear();
    // Vehicles are torn down while their bodies still exist, the same order that unregistering a
    // body follows.
    for (VehicleController* v : vehicles_) {
        v->Teardown();
        v->world_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        RemoveFromBullet(*b);
        b->world_ = nullptr;
    }
    for (Collider* c : colliders_)
        if (c) {
            // Only the static role has a transform watch to end. The collider may outlive this
            // world, so its pointers into the world are cleared too.
            if (c->role_ == Collider::Role::Static) c->transform().StopWatching(*c);
            if (c->object_) scene_->world.removeCollisionObject(c->object_.get());
            c->groundLeaf_ = nullptr;
            c->world_ = nullptr;
        }
    if (current == this) current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    return current ? *current : engine::Engine::Current().GetService<PhysicsWorld>();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return scene_->world; }

void PhysicsWorld::OnSceneUnloading() { resetPending_ = true; }

void PhysicsWorld::SetGravity(const engine::Vec3& g) {
    gravity_ = g;
    scene_->world.setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
        throw std::out_of_range("layers are 0..31, not " + std::to_string(layerA) + " and " +
                                std::to_string(layerB));
    // Each row is a bit mask for one layer. Ignoring layers 3 and 8 clears bit 8 in row 3 and bit
    // 3 in row 8; keeping both in step lets LayersCollide read just one of them.
    auto set = [&](int row, int column) {
        auto& bits = rules_.layers[static_cast<std::size_t>(row)];
        bits = ignore ? bits & ~(1u << column) : bits | (1u << column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Pairs the broadphase refused (or kept) under the old rule must be asked again.
    for (Collider* c : colliders_)
        if (c && c->object_ && c->object_->getBroadphaseHandle())
            scene_->world.refreshBroadphaseProxy(c->object_.get());
    // A body's solid parts have no Bullet object of their own, so the loop over colliders passes
    // them by and the body's object is refreshed for them.
    for (Rigidbody* b : bodies_)
        if (b->inWorld_) scene_->world.refreshBroadphaseProxy(b->body_.get());
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // Unlike the setter, a layer out of range is answered with false and does not throw.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (rules_.layers[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

// ---------------------------------------------------------------- registration

int PhysicsWorld::AllocateSlot() {
    // Each index of colliders_ either holds a collider or waits in freeSlots_, a heap with its
    // smallest number on top. After slots 5 and 2 are freed, the next collider gets 2, and the
    // list grows only when no slot is free.
    if (freeSlots_.empty()) {
        colliders_.push_back(nullptr);
        // Room for every slot to be freed, taken while colliders are added (a scene load), so
        // that a collider switched off in the middle of a run allocates nothing.
        if (freeSlots_.capacity() < colliders_.capacity()) freeSlots_.reserve(colliders_.capacity());
        return static_cast<int>(colliders_.size()) - 1;
    }
    std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
}

// The entry is blanked, not erased, because the other colliders find themselves by their stored
// slot. Free a slot only once, or two colliders would be given the same one.
void PhysicsWorld::FreeSlot(int slot) {
    colliders_[static_cast<std::size_t>(slot)] = nullptr;
    freeSlots_.push_back(slot);
    std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    collider.slot_ = AllocateSlot();
    colliders_[static_cast<std::size_t>(collider.slot_)] = &collider;
    // No role is chosen yet: the collider is only queued here, so registering many in a row builds
    // nothing in between.
    collider.role_ = Collider::Role::None;
    MarkDirty(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world_ != this) return;
    contacts_.EndPairsOf(collider);      // exits first, while everything is still in place
    if (collider.world_ != this) return; // an exit callback already took it away
    // Bullet objects hold their shape by bare pointer, so the collider is detached before its
    // shape is released.
    Detach(collider);
    collider.shape_.reset();
    if (collider.dirty_) {
        Forget(dirtyColliders_, &collider);
        collider.dirty_ = false;
    }
    // Must come before slot_ is reset, since the slot number is what gets freed.
    FreeSlot(collider.slot_);
    collider.slot_ = -1;
    collider.world_ = nullptr;
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    // The flag mirrors membership of the list, so a collider changed several times before a flush
    // is queued once.
    if (collider.dirty_) return;
    collider.dirty_ = true;
    dirtyColliders_.push_back(&collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.world_) return;
    body.world_ = this;
    body.depth_ = DepthOf(body.transform());
    // Keeps bodies sorted by depth, equals in order of arrival: a body of depth 1 added to depths
    // 0, 1, 1, 2 lands at index 3. WriteBack therefore places a parent before its child, and the
    // child's own world pose then overrides the shift it got from the parent.
    const auto at = std::upper_bound(bodies_.begin(), bodies_.end(), body.depth_,
                                     [](int depth, const Rigidbody* b) { return depth < b->depth_; });
    bodies_.insert(at, &body);
    // The null collider marks an object made of parts; a query then finds the collider it hit by
    // child index.
    body.info_ = {nullptr, &body, body.gameObject().layer(), false, false};
    MarkDirty(body);
    // Colliders below that belonged to a body further up, or were static, move into this one.
    AdoptCollidersBelow(body.transform(), body);
}

// Walks the active objects below the body. It does not stop at a nested body, but colliders that
// belong to that one fail the HomeOf test and stay where they are.
void PhysicsWorld::AdoptCollidersBelow(const engine::Transform& t, Rigidbody& body) {
    const engine::GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    for (const auto& component : o.components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && !c->destroyRequested())
            if (c->world_ == this && HomeOf(*c) == &body) MarkDirty(*c);
    for (const engine::Transform* child : t.children())
        AdoptCollidersBelow(*child, body);
}

// Makes room when a body is announced, so that registering it later need not reallocate. With room
// for 4, the fifth announcement reserves 10.
void PhysicsWorld::ExpectBody() {
    ++expectedBodies_;
    if (bodies_.capacity() < expectedBodies_) bodies_.reserve(2 * expectedBodies_);
    if (dirtyBodies_.capacity() < expectedBodies_) dirtyBodies_.reserve(2 * expectedBodies_);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body.world_ != this) return;
    // Joints go first, because a Bullet constraint refers to the bodies it ties together.
    for (CharacterJoint* j : joints_)
        if (j->bodyA_ == &body || j->bodyB_ == &body) {
            TakeDown(*j);
            jointsDirty_ = true;
        }
    // Exit callbacks may change these lists, which would break an iterator; an index checked
    // against the current size on each pass copes with that.
    for (std::size_t i = 0; i < body.parts_.size(); ++i)
        contacts_.EndPairsOf(*body.parts_[i]);
    for (std::size_t i = 0; i < body.riders_.size(); ++i)
        contacts_.EndPairsOf(*body.riders_[i]);
    // A callback may already have unregistered this body, in which case the work is done.
    if (body.world_ != this) return;
    for (VehicleController* v : vehicles_)
        if (&v->gameObject() == &body.gameObject()) v->Teardown();
    // What was part of it, or rode on it, finds a new home at the next flush.
    for (Collider* c : body.parts_) {
        c->role_ = Collider::Role::None;
        c->home_ = nullptr;
        MarkDirty(*c);
    }
    for (Collider* c : body.riders_) {
        // The Bullet world keeps bare pointers, so the object leaves it before being destroyed.
        scene_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->role_ = Collider::Role::None;
        c->home_ = nullptr;
        MarkDirty(*c);
    }
    body.parts_.clear();
    body.riders_.clear();
    RemoveFromBullet(body);
    if (body.simulated_) {
        // Read while the Bullet body still exists, so the velocities outlast it. A kinematic body
        // has none to keep.
        body.keptVelocity_ = ToVec(body.body_->getLinearVelocity());
        body.keptAngularVelocity_ = ToVec(body.body_->getAngularVelocity());
        body.simulated_ = false;
    }
    // The Bullet body goes before the shapes it points to.
    body.body_.reset();
    body.compound_.reset();
    body.emptyShape_.reset();
    body.retired_.clear();
    body.builtKinematic_ = false;
    if (body.dirty_) {
        Forget(dirtyBodies_, &body);
        body.dirty_ = false;
    }
    // Erasing this way keeps the remaining bodies in depth order.
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    body.world_ = nullptr;
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
    if (body.dirty_) return;
    body.dirty_ = true;
    dirtyBodies_.push_back(&body);
}

void PhysicsWorld::Register(VehicleController& vehicle) {
    if (vehicle.world_) return;
    vehicle.world_ = this;
    vehicles_.push_back(&vehicle);
    vehiclesDirty_ = true;
}

void PhysicsWorld::Unregister(VehicleController& vehicle) {
    if (vehicle.world_ != this) return;
    vehicle.Teardown();
    vehicles_.erase(std::remove(vehicles_.begin(), vehicles_.end(), &vehicle), vehicles_.end());
    vehicle.world_ = nullptr;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PhysicsStep(float dt) {
    // Syncing comes first because it marks things dirty, and the flush then rebuilds them in time
    // for this step.
    SyncTransforms();
    Flush();
    for (Rigidbody* b : bodies_)
        PrepareBody(*b, dt);
    for (VehicleController* v : vehicles_)
        v->ApplyInputs(dt);
    // With zero substeps allowed, Bullet takes a single step of exactly dt and interpolates
    // nothing.
    scene_->world.stepSimulation(dt, 0, dt);
    for (Rigidbody* b : bodies_)
        WriteBack(*b);
    for (VehicleController* v : vehicles_)
        v->ReadState();
    // Contacts are gathered in full before callbacks run, and those run last, so they see the
    // poses this step produced.
    contacts_.Collect(scene_->dispatcher, rules_);
    contacts_.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    SyncStatics();
    for (Rigidbody* b : bodies_)
        SyncBody(*b);
}

void PhysicsWorld::StaticChanged(Collider& collider) {
    if (collider.staticChanged_) return;
    collider.staticChanged_ = true;
    changedStatics_.push_back(&collider);
}

void PhysicsWorld::SyncStatics() {
    // Only the statics whose transform or layer changed; nothing here changes a transform or a
    // layer, and MarkDirty only queues the collider for the flush.
    for (Collider* queued : changedStatics_) {
        if (!queued) continue;
        Collider& c = *queued;
        // Cleared before the work, so a later change can queue this collider again.
        c.staticChanged_ = false;
        StaticEntry& e = statics_[static_cast<std::size_t>(c.index_)];
        const int layer = e.object->layer();
        const engine::Transform& t = e.object->transform();
        if (layer != e.layer) {
            c.info_.layer = e.layer = layer;
            scene_->world.refreshBroadphaseProxy(c.object_.get());
        }
        // An unchanged version means only the layer differed, and that has been handled.
        if (t.version() == e.version) continue;
        // Moved: under a body now (re-parented), resized, or just moved.
        if (HomeOf(c) || t.lossyScale() != c.builtScale_)
            MarkDirty(c);
        else
            PlaceStatic(c);
    }
    changedStatics_.clear();
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    const engine::Transform& t = body.transform();
    // WriteBack stores the version after its own write, so a difference here means something else
    // moved the transform.
    if (t.version() != body.version_) {
        if (t.lossyScale() != body.builtScale_) {
            body.builtScale_ = t.lossyScale();
            MarkPartsDirty(body);
        }
        Teleport(body);
    }
    const int layer = body.gameObject().layer();
    if (layer != body.info_.layer) {
        body.info_.layer = layer;
        if (body.inWorld_) scene_->world.refreshBroadphaseProxy(body.body_.get());
    }
    // A part moved on its own (not with the body) reshapes the body; a rider just follows.
    for (Collider* c : body.parts_) {
        const engine::Transform& ct = c->transform();
        if (ct.version() == c->version_) continue;
        c->version_ = ct.version();
        engine::Vec3 p;
        engine::Quat q;
        ComputeLocalPose(*c, body, p, q);
        // The two signs of a quaternion are one rotation, hence the absolute value; the limit
        // equals a turn of about 0.16 degrees. The stored local pose is not updated here, so slow
        // drift adds up until it crosses a limit.
        if (ct.lossyScale() != c->builtScale_)
            MarkDirty(*c);
        else if (glm::length(p - c->localPosition_) > 1e-5f ||
                 std::abs(glm::dot(q, c->localRotation_)) < 1 - 1e-6f)
            MarkDirty(body);
    }
    for (Collider* c : body.riders_) {
        const engine::Transform& ct = c->transform();
        const int riderLayer = ct.gameObject().layer();
        if (riderLayer != c->info_.layer) {
            c->info_.layer = riderLayer;
            scene_->world.refreshBroadphaseProxy(c->object_.get());
        }
        if (ct.version() == c->version_) continue;
        if (ct.lossyScale() != c->builtScale_) MarkDirty(*c);
        ComputeLocalPose(*c, body, c->localPosition_, c->localRotation_);
        c->version_ = ct.version();
    }
}

void PhysicsWorld::Teleport(Rigidbody& body) {
    const engine::Transform& t = body.transform();
    body.version_ = t.version();
    if (!body.body_) return; // built from its transform at the next flush
    // Bullet places a body by its centre of mass. With com_ (0, 1, 0), an unrotated body at (5, 0,
    // 0) has its Bullet origin at (5, 1, 0); WriteBack subtracts the same offset.
    const btTransform pose = ToBt(t.position() + t.rotation() * body.com_, t.rotation());
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose); // a teleport: no velocity from the jump
    if (body.simulated_) body.body_->activate(true);
    // Refreshes the broadphase box now, so a query made before the next step finds the body in its
    // new place.
    if (body.inWorld_) scene_->world.updateSingleAabb(body.body_.get());
    PlaceRiders(body);
}

void PhysicsWorld::PrepareBody(Rigidbody& body, float dt) {
    if (!body.body_) return;
    btRigidBody& rb = *body.body_;
    const bool move = body.hasMovePosition_ || body.hasMoveRotation_;
    btTransform target = rb.getWorldTransform();
    if (move) {
        // With only a rotation requested, the offset is subtracted and added back using the new q,
        // so the Bullet origin stays put and the body turns about its centre of mass. With only a
        // position, it keeps its current rotation.
        const engine::Quat q = body.hasMoveRotation_ ? body.moveRotation_ : ToQuat(target.getRotation());
        const engine::Vec3 p =
            body.hasMovePosition_ ? body.movePosition_ : ToVec(target.getOrigin()) - q * body.com_;
        target = ToBt(p + q * body.com_, q);
    }
    if (!body.simulated_) {
        // Kinematic: Bullet derives the velocity that pushes others from the move.
        body.velocityBeforeStep_ =
            move ? ToVec(target.getOrigin() - rb.getWorldTransform().getOrigin()) / dt : engine::Vec3(0);
        // The interpolation pose stays at the old place on purpose: Bullet measures a kinematic
        // body's velocity from there to here. A simulated body gets both poses set, so its jump
        // adds no speed.
        if (move) rb.setWorldTransform(target);
        body.force_ = body.torque_ = engine::Vec3(0);
        return;
    }
    if (move) {
        rb.setWorldTransform(target);
        rb.setInterpolationWorldTransform(target);
        rb.activate(true);
    }
    if (rb.isActive()) {
        // Drag 2 at dt 0.02 keeps 0.96 of the velocity. Drag 60 would give -0.2, and the clamp
        // makes that 0, so drag can stop a body but not reverse it.
        const btScalar keep = std::max(0.0f, 1 - body.drag * dt),
                       keepTurn = std::max(0.0f, 1 - body.angularDrag * dt);
        if (keep != 1) rb.setLinearVelocity(rb.getLinearVelocity() * keep);
        if (keepTurn != 1) rb.setAngularVelocity(rb.getAngularVelocity() * keepTurn);
    }
    // Skipped when nothing was added, because activating here would keep a resting body from
    // falling asleep. The sums are cleared so a force acts for one step.
    if (body.force_ != engine::Vec3(0) || body.torque_ != engine::Vec3(0)) {
        rb.applyCentralForce(ToBt(body.force_));
        rb.applyTorque(ToBt(body.torque_));
        rb.activate(true);
        body.force_ = body.torque_ = engine::Vec3(0);
    }
    // Taken after drag but before the solver, so it holds the speed from before this step's
    // collisions.
    body.velocityBeforeStep_ = ToVec(rb.getLinearVelocity());
}

void PhysicsWorld::WriteBack(Rigidbody& body) {
    if (!body.body_) return;
    // The step has seen where a kinematic body's triggers are; they sleep until it moves again.
    if (!body.simulated_)
        for (Collider* c : body.riders_)
            c->object_->forceActivationState(ISLAND_SLEEPING);
    // A sleeping body writes nothing, which leaves its transform's version alone. The move
    // requests are read here before the next line clears them.
    const bool moved =
        body.simulated_ ? body.body_->isActive() : (body.hasMovePosition_ || body.hasMoveRotation_);
    body.hasMovePosition_ = body.hasMoveRotation_ = false;
    if (!moved) return;
    const btTransform& pose = body.body_->getWorldTransform();
    const engine::Quat q = ToQuat(pose.getRotation());
    engine::Transform& t = body.transform();
    t.SetPositionAndRotation(ToVec(pose.getOrigin()) - q * body.com_, q);
    body.version_ = t.version();
    // Moving the body moved its parts too; storing their versions keeps the next sync from
    // checking each one for a move of its own.
    for (Collider* c : body.parts_)
        c->version_ = c->transform().version();
    PlaceRiders(body);
}

} // namespace physics
