#pragma once

#include "engine/core/TypeInfo.h"

namespace physics {

class Rigidbody;
struct RaycastHit;

// Moves an upright capsule through the level by sweeping it, the way a walking figure moves:
// it slides along walls, climbs steps up to `stepOffset` and slopes up to `slopeLimit`, keeps to
// the ground going down steps and slopes, and falls with gravity when nothing is under it. The
// object's origin is at the feet. The capsule is not simulated: a kinematic Rigidbody with a
// CapsuleCollider on the same object (if any) follows the object, so triggers see the figure
// and moving bodies collide with it, and the sweeps pass over that body.
class CharacterMotor final : public engine::Component {
public:
    float radius = 0.35f;
    float height = 1.8f;     // both rounded ends included
    float stepOffset = 0.4f; // tallest step climbed without a jump
    float slopeLimit = 50;   // degrees from level: steeper ground is a wall
    float skinWidth = 0.02f; // gap kept to what the capsule touches
    unsigned layerMask = ~(1u << 2);

    // One fixed step of walking at `horizontalVelocity` (its vertical part is ignored): moves the
    // object and returns how far it moved.
    engine::Vec3 Move(const engine::Vec3& horizontalVelocity, float dt);

    bool isGrounded() const { return grounded_; }
    float verticalSpeed() const { return verticalSpeed_; }
    // Puts the figure somewhere else at rest (a respawn).
    void Teleport(const engine::Vec3& feet);

    static const engine::TypeInfo<CharacterMotor> type;

private:
    bool Sweep(const engine::Vec3& centre, const engine::Vec3& direction, float distance,
               RaycastHit& hit) const;
    engine::Vec3 Slide(engine::Vec3 centre, engine::Vec3 move) const;
    bool Walkable(const engine::Vec3& normal) const;
    bool StandsOnLevel(const engine::Vec3& centre) const;
    bool OnStepEdge(const RaycastHit& ground, float feetBefore) const;
    // One try at the move from `centre`, with or without the step up first; sets the ground state.
    engine::Vec3 Step(engine::Vec3 centre, const engine::Vec3& walk, float dt, bool lift, float feetBefore);

    bool grounded_ = false;
    float verticalSpeed_ = 0;
    Rigidbody* body_ = nullptr; // read at each move: the body that follows the object
};

} // namespace physics
