#pragma once

#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "testkit/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using engine::Vec3;

// Notes every trigger and collision callback its object receives, and may act on one.
class Recorder final : public engine::Component {
public:
    struct Event {
        std::string what;  // "TriggerEnter", "CollisionStay", ...
        std::string other; // the other collider's object
        physics::Collision collision;
    };
    std::vector<Event> events;
    std::function<void(const std::string& what, physics::Collider& other)> react;

    int Count(const std::string& what) const;
    void OnTriggerEnter(physics::Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(physics::Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(physics::Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const physics::Collision& c) override { Note("CollisionEnter", c.collider(), &c); }
    void OnCollisionStay(const physics::Collision& c) override { Note("CollisionStay", c.collider(), &c); }
    void OnCollisionExit(const physics::Collision& c) override { Note("CollisionExit", c.collider(), &c); }

    static inline const engine::TypeInfo<Recorder> type{"PhysicsTestRecorder"};

private:
    void Note(const std::string& what, physics::Collider& other, const physics::Collision* c = nullptr);
};

// A headless engine whose frames are one fixed step each (0.02 s), with helpers to build worlds.
class PhysicsTest : public testkit::EngineTest {
protected:
    PhysicsTest() { frameTime = 0.02; }

    physics::PhysicsWorld& world() { return physics::PhysicsWorld::Current(); }
    engine::GameObject& Object(const std::string& name, const Vec3& position,
                               engine::GameObject* parent = nullptr);
    // A static box whose top face is at y = 0, 4 km square (level grounds are that large).
    engine::GameObject& Ground();
    engine::GameObject& StaticBox(const std::string& name, const Vec3& position, const Vec3& size,
                                  bool trigger = false);
    // A dynamic box or ball; gravity off when `gravity` is false.
    engine::GameObject& BodyBox(const std::string& name, const Vec3& position, const Vec3& size,
                                float mass = 1, bool gravity = true);
    engine::GameObject& Ball(const std::string& name, const Vec3& position, float radius, float mass = 1,
                             bool gravity = true);
    physics::Rigidbody& Body(engine::GameObject& o) { return *o.GetComponent<physics::Rigidbody>(); }
    Recorder& Record(engine::GameObject& o) { return *o.AddComponent<Recorder>(); }
};

} // namespace physics_test
