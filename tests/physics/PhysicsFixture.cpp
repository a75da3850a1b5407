/*
 * Builds small physics scenes for tests and records the contacts they produce. The box and ball
 * helpers start from a named, placed object and add a collider, and the moving ones then add a
 * rigidbody. Recorder keeps events in arrival order, so a test can count them by kind or react as
 * they happen.
 */
#include "PhysicsFixture.h"

#include <algorithm>

namespace physics_test {

int Recorder::Count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.what == what; }));
}

// The event is stored before react runs, so a callback that counts events already sees this one.
// Without collision data an empty Collision is stored.
void Recorder::Note(const std::string& what, physics::Collider& other, const physics::Collision* c) {
    events.push_back({what, other.gameObject().name, c ? *c : physics::Collision{}});
    if (react) react(what, other);
}

engine::GameObject& PhysicsTest::Object(const std::string& name, const Vec3& position,
                                        engine::GameObject* parent) {
    engine::GameObject& o = engine->Create(name, parent ? &parent->transform() : nullptr);
    o.transform().SetPosition(position);
    return o;
}

// Centred half a unit down with a height of 1, so the surface lies at -0.5 + 0.5 = 0.
engine::GameObject& PhysicsTest::Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {4000, 1, 4000}); }

engine::GameObject& PhysicsTest::StaticBox(const std::string& name, const Vec3& position, const Vec3& size,
                                           bool trigger) {
    engine::GameObject& o = Object(name, position);
    auto* box = o.AddComponent<physics::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

engine::GameObject& PhysicsTest::BodyBox(const std::string& name, const Vec3& position, const Vec3& size,
                                         float mass, bool gravity) {
    engine::GameObject& o = StaticBox(name, position, size);
    auto* body = o.AddComponent<physics::Rigidbody>();
    body->mass = mass;
    body->useGravity = gravity;
    // Without angular drag, a spin changes only through contacts and applied torques.
    body->angularDrag = 0;
    return o;
}

engine::GameObject& PhysicsTest::Ball(const std::string& name, const Vec3& position, float radius, float mass,
                                      bool gravity) {
    engine::GameObject& o = Object(name, position);
    o.AddComponent<physics::SphereCollider>()->radius = radius;
    auto* body = o.AddComponent<physics::Rigidbody>();
    body->mass = mass;
    body->useGravity = gravity;
    body->angularDrag = 0;
    return o;
}

} // namespace physics_test
