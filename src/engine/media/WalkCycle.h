#pragma once

#include "engine/core/TypeInfo.h"

namespace engine {

// A jointed figure's gait, made as it goes: the legs swing from the hips and bend at the knees
// while stepping forward, the arms swing against the legs, and the body bobs with each step.
// The pace follows the float parameter "Speed" (metres per second) of the figure's Animator, so
// whatever moves the figure only tells the animator how fast it goes; standing still eases back
// to an upright pose. Joints turn about their own X axis; missing joints are left alone.
class Animator;

class WalkCycle final : public Behaviour {
public:
    Ref<Animator> animator; // whose "Speed" paces the gait; the figure's own when unset
    Ref<GameObject> hips, leftHip, rightHip, leftKnee, rightKnee, leftShoulder, rightShoulder, leftElbow,
        rightElbow;
    float strideLength = 1.5f; // metres covered by one step of each leg
    float walkSpeed = 4;       // metres per second at which the stride is full
    float legSwing = 32;       // degrees
    float kneeBend = 55;       // degrees
    float armSwing = 28;       // degrees
    float bob = 0.05f;         // metres

    void Start() override;
    void Update() override;

    float phase() const { return phase_; }

    static const TypeInfo<WalkCycle> type;

private:
    float phase_ = 0;  // radians, one turn per two steps
    float amount_ = 0; // 0 standing .. 1 full stride, eased
    float hipsHeight_ = 0;
};

} // namespace engine
