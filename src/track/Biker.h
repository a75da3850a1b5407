#pragma once

#include "engine/core/TypeInfo.h"

namespace engine {
class Animator;
}

namespace track {

// Holds a rider on a motorbike: after the figure's animation each hand and foot is brought to
// its goal (the grips and the footrests) by bending the elbow or knee, and takes the goal's
// rotation. The figure's limbs are found by their joint names under the animator's object
// ("LeftShoulder", "LeftElbow", "LeftHand", "LeftHip", "LeftKnee", "LeftFoot" and the same on
// the right); a limb without its goal or joints is left as animated.
class Biker final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> leftHandkIK, rightHandkIK, leftFootIK, rightFootIK;
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void LateUpdate() override;

    static const engine::TypeInfo<Biker> type;

private:
    struct Limb {
        engine::Ref<engine::GameObject> upper, middle, end;
    };
    void Reach(Limb& limb, const engine::Ref<engine::GameObject>& goal, const engine::Vec3& bend);

    Limb leftArm_, rightArm_, leftLeg_, rightLeg_;
};

} // namespace track
