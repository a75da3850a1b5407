/*
 * Resolves a contact or query hit to the body, object and transform behind its collider.
 */
#include "physics/Collision.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

#include <string>

namespace physics {

Rigidbody* Collision::rigidbody() const { return other->attachedRigidbody(); }
engine::GameObject& Collision::gameObject() const { return other->gameObject(); }
// The collider may sit on a child of its body's object, so the body's transform wins; static
// geometry has no body and gives its own.
engine::Transform& Collision::transform() const {
    Rigidbody* body = other->attachedRigidbody();
    return body ? body->transform() : other->transform();
}

const ContactPoint& Collision::GetContact(int index) const {
    // The limit is pointCount, not the array's size: with 2 contacts, index 2 throws although
    // points has 4 slots.
    if (index < 0 || index >= pointCount)
        throw engine::IndexOutOfRange("the collision has no contact " + std::to_string(index) + " (it has " +
                                      std::to_string(pointCount) + ")");
    return points[static_cast<std::size_t>(index)];
}

// A default hit has no collider and gives nullptr here; gameObject() and transform() need a hit
// that has one.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
engine::GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
engine::Transform& RaycastHit::transform() const {
    Rigidbody* body = rigidbody();
    return body ? body->transform() : collider->transform();
}

} // namespace physics
