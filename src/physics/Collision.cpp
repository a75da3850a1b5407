#include "physics/Collision.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

#include <string>

namespace engine {

Rigidbody* Collision::rigidbody() const { return other->attachedRigidbody(); }
GameObject& Collision::gameObject() const { return other->gameObject(); }
Transform& Collision::transform() const {
    Rigidbody* body = other->attachedRigidbody();
    return body ? body->transform() : other->transform();
}

const ContactPoint& Collision::GetContact(int index) const {
    if (index < 0 || index >= pointCount)
        throw IndexOutOfRange("the collision has no contact " + std::to_string(index) + " (it has " +
                              std::to_string(pointCount) + ")");
    return points[static_cast<std::size_t>(index)];
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const {
    Rigidbody* body = rigidbody();
    return body ? body->transform() : collider->transform();
}

} // namespace engine
