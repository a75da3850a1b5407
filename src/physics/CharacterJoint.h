#pragma once

#include "engine/core/TypeInfo.h"

#include <memory>

class btTypedConstraint;

namespace physics {

class PhysicsWorld;
class Rigidbody;

// A ball joint holding this object's Rigidbody to `connectedBody` at `anchor` (in this object's
// own space): the limbs of a ragdoll hang from each other by these. Joined bodies do not collide
// with each other. The joint is made when both bodies are built and made again when either is
// rebuilt; it goes with either body.
// With a `swingLimit` (degrees, above 0) the body swings at most that far from the pose it had
// when the joint was made, about the line from the anchor to its centre of mass, and turns at
// most `twistLimit` degrees about that line, as a shoulder or a knee does; without one it swings
// freely.
class CharacterJoint final : public engine::Component {
public:
    engine::Ref<Rigidbody> connectedBody;
    engine::Vec3 anchor{0};
    float swingLimit = 0; // degrees; 0 swings freely
    float twistLimit = 0; // degrees, with a swing limit

    CharacterJoint();
    ~CharacterJoint() override;

    void OnEnable() override;
    void OnDisable() override;

    bool built() const { return constraint_ != nullptr; }

    static const engine::TypeInfo<CharacterJoint> type;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* bodyA_ = nullptr; // the bodies the built constraint holds
    Rigidbody* bodyB_ = nullptr;
    unsigned generationA_ = 0, generationB_ = 0;
};

} // namespace physics
