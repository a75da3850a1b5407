#include "physics/CharacterMotor.h"

#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace physics {
namespace {
constexpr int kSlides = 4;              // walls met in one step before the rest of the move is dropped
constexpr float kTerminalSpeed = 55.0f; // m/s: a figure falls no faster
constexpr float kTiny = 1e-5f;
constexpr float kStandGap = 0.08f;  // ground this far under the capsule still holds it up on an edge
constexpr float kEdgeProbe = 0.05f; // how far past an edge the ground is looked for
constexpr float kSlideOff = 2.0f;   // m/s sideways off ground too steep to stand on
} // namespace

const engine::TypeInfo<CharacterMotor> CharacterMotor::type{
    "CharacterMotor",
    engine::Fields{{"radius", &CharacterMotor::radius},
                   {"height", &CharacterMotor::height},
                   {"stepOffset", &CharacterMotor::stepOffset},
                   {"slopeLimit", &CharacterMotor::slopeLimit},
                   {"skinWidth", &CharacterMotor::skinWidth},
                   {"layerMask", &CharacterMotor::layerMask}},
    engine::Operations{{"isGrounded", &CharacterMotor::isGrounded}, {"Teleport", &CharacterMotor::Teleport}}};

bool CharacterMotor::Walkable(const engine::Vec3& normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit));
}

bool CharacterMotor::Sweep(const engine::Vec3& centre, const engine::Vec3& direction, float distance,
                           RaycastHit& hit) const {
    return Physics::CapsuleCast(centre, radius, height, direction, hit, distance, layerMask, body_);
}

// Moves along `move`, stopping a skin short of what is met and going on along its surface: along a
// walkable slope as it rises, along anything steeper as if it were an upright wall.
engine::Vec3 CharacterMotor::Slide(engine::Vec3 centre, engine::Vec3 move) const {
    for (int i = 0; i < kSlides; ++i) {
        const float length = glm::length(move);
        if (length < kTiny) break;
        const engine::Vec3 dir = move / length;
        RaycastHit hit;
        if (!Sweep(centre, dir, length + skinWidth, hit)) {
            centre += move;
            break;
        }
        const float travel = std::max(0.0f, hit.distance - skinWidth);
        centre += dir * travel;
        engine::Vec3 normal = hit.normal;
        if (!Walkable(normal)) {
            normal.y = 0;
            if (glm::length(normal) < kTiny) break;
            normal = glm::normalize(normal);
        }
        const engine::Vec3 rest = dir * (length - travel);
        move = rest - normal * glm::dot(rest, normal);
    }
    return centre;
}

// A capsule resting on an edge (a kerb's, a step's) meets it with a slanted normal; it stands
// there when the ground straight under its middle is walkable and just under it.
bool CharacterMotor::StandsOnLevel(const engine::Vec3& centre) const {
    RaycastHit below;
    return Physics::Raycast(centre, {0, -1, 0}, below, height * 0.5f + skinWidth + kStandGap, layerMask,
                            QueryTriggers::Ignore) &&
           below.collider->attachedRigidbody() != body_ && Walkable(below.normal);
}

// The capsule meets a kerb's or stair's edge with a slanted normal. It stands there when the edge
// is within a step of where the feet were and there is walkable ground just past the edge.
bool CharacterMotor::OnStepEdge(const RaycastHit& ground, float feetBefore) const {
    if (ground.point.y > feetBefore + stepOffset + skinWidth) return false;
    engine::Vec3 into(-ground.normal.x, 0, -ground.normal.z);
    if (glm::length(into) < kTiny) return false;
    into = glm::normalize(into);
    RaycastHit top;
    const engine::Vec3 from = ground.point + into * kEdgeProbe + engine::Vec3(0, kEdgeProbe * 4, 0);
    return Physics::Raycast(from, {0, -1, 0}, top, kEdgeProbe * 6, layerMask, QueryTriggers::Ignore) &&
           top.collider->attachedRigidbody() != body_ && Walkable(top.normal);
}

engine::Vec3 CharacterMotor::Step(engine::Vec3 centre, const engine::Vec3& walk, float dt, bool lift,
                                  float feetBefore) {
    const engine::Vec3 up(0, 1, 0);
    // Up by a step before walking, so a kerb or stair is walked over rather than into.
    float lifted = 0;
    if (lift) {
        RaycastHit ceiling;
        lifted = Sweep(centre, up, stepOffset + skinWidth, ceiling)
                     ? std::max(0.0f, ceiling.distance - skinWidth)
                     : stepOffset;
        centre += up * lifted;
    }
    centre = Slide(centre, walk);

    const bool wasGrounded = grounded_;
    if (!wasGrounded) verticalSpeed_ = std::max(verticalSpeed_ + Physics::gravity().y * dt, -kTerminalSpeed);
    if (verticalSpeed_ > 0) centre = Slide(centre, up * (verticalSpeed_ * dt));
    // Back down: the lift, a step's depth while on the ground (down stairs and slopes), and the
    // fall of this step.
    const float drop =
        lifted + (wasGrounded ? stepOffset : 0.0f) + (verticalSpeed_ < 0 ? -verticalSpeed_ * dt : 0.0f);
    RaycastHit ground;
    if (drop > 0 && Sweep(centre, -up, drop + skinWidth, ground)) {
        centre -= up * std::max(0.0f, ground.distance - skinWidth);
        grounded_ = Walkable(ground.normal) || StandsOnLevel(centre) || OnStepEdge(ground, feetBefore);
        if (grounded_) {
            verticalSpeed_ = 0;
        } else {
            // Too steep to stand on: it slides off sideways as it falls.
            const engine::Vec3 away(ground.normal.x, 0, ground.normal.z);
            if (glm::length(away) > kTiny) centre = Slide(centre, glm::normalize(away) * (kSlideOff * dt));
        }
    } else {
        // Nothing within a step: walked off an edge, or falling. Only the lift comes back now.
        centre -= up * (wasGrounded ? lifted : drop);
        grounded_ = false;
    }
    return centre;
}

engine::Vec3 CharacterMotor::Move(const engine::Vec3& horizontalVelocity, float dt) {
    body_ = gameObject().GetComponent<Rigidbody>();
    engine::Transform& t = transform();
    const engine::Vec3 feet = t.position();
    const engine::Vec3 start = feet + engine::Vec3(0, height * 0.5f, 0);
    const engine::Vec3 walk(horizontalVelocity.x * dt, 0, horizontalVelocity.z * dt);
    const bool climb = grounded_ && glm::length(walk) > kTiny;
    const float verticalSpeed = verticalSpeed_;

    engine::Vec3 centre = Step(start, walk, dt, climb, feet.y);
    if (climb && !grounded_) {
        // The step up led onto nothing it can stand on (a wall's top, a steep face): walk on the
        // level instead, where the obstacle stops it.
        grounded_ = true;
        verticalSpeed_ = verticalSpeed;
        centre = Step(start, walk, dt, false, feet.y);
    }
    const engine::Vec3 moved = centre - engine::Vec3(0, height * 0.5f, 0);
    t.SetPosition(moved);
    return moved - feet;
}

void CharacterMotor::Teleport(const engine::Vec3& feet) {
    transform().SetPosition(feet);
    grounded_ = false;
    verticalSpeed_ = 0;
}

} // namespace physics
