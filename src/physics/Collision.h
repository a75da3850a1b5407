#pragma once

#include "engine/core/Math.h"

#include <array>
#include <span>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace physics {

class Collider;
class Rigidbody;

// One contact point, seen from the object receiving the callback: the normal points from the
// other collider toward this one; separation is negative while the two overlap.
struct ContactPoint {
    engine::Vec3 point{0};
    engine::Vec3 normal{0};
    float separation = 0;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact and how it touched.
// Exit carries no contact points.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* other = nullptr; // never null inside a callback
    std::array<ContactPoint, kMaxContacts> points{};
    int pointCount = 0;
    engine::Vec3 relativeVelocity{0}; // the other body's velocity minus this one's, before the step
    engine::Vec3 impulse{0};          // total impulse the solver applied at the contacts this step

    Collider& collider() const { return *other; }
    Rigidbody* rigidbody() const;           // the other collider's body; nullptr for static geometry
    engine::GameObject& gameObject() const; // the other collider's object
    engine::Transform& transform() const;   // the other body's transform, else the collider's
    int contactCount() const { return pointCount; }
    std::span<const ContactPoint> contacts() const {
        return {points.data(), static_cast<std::size_t>(pointCount)};
    }
    // Throws IndexOutOfRange when there is no such contact.
    const ContactPoint& GetContact(int index) const;
    // The first contact's normal, or zero when there is none.
    engine::Vec3 normal() const { return pointCount > 0 ? points[0].normal : engine::Vec3(0); }
};

// A query hit: where a ray met a collider.
struct RaycastHit {
    engine::Vec3 point{0};
    engine::Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const; // the collider's body, nullptr for static geometry
    engine::GameObject& gameObject() const;
    engine::Transform& transform() const; // the body's transform, else the collider's
};

} // namespace physics
