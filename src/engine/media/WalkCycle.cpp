/*
 * Turns the pace read from an Animator into joint rotations and a hip height on every update.
 * Start records the resting height of the hips, which Update needs as the base for the bob. Speed
 * feeds two values kept between updates: phase_, the place in the cycle, and amount_, the eased
 * size of the movement. The sine and cosine of that one phase drive the legs, shoulders and hips,
 * so they stay in step.
 */
#include "engine/media/WalkCycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/Animator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kTurn = 6.2831853f;
constexpr float kEase = 4; // stride amounts per second the gait changes by

// Replaces the whole local rotation, so any yaw or roll the joint had is lost.
void Pitch(Ref<GameObject>& joint, float degrees) {
    if (GameObject* j = joint.getOrNull()) j->transform().SetLocalRotation(EulerToQuat({degrees, 0, 0}));
}
} // namespace

const TypeInfo<WalkCycle> WalkCycle::type{"WalkCycle",
                                          Fields{{"animator", &WalkCycle::animator},
                                                 {"hips", &WalkCycle::hips},
                                                 {"leftHip", &WalkCycle::leftHip},
                                                 {"rightHip", &WalkCycle::rightHip},
                                                 {"leftKnee", &WalkCycle::leftKnee},
                                                 {"rightKnee", &WalkCycle::rightKnee},
                                                 {"leftShoulder", &WalkCycle::leftShoulder},
                                                 {"rightShoulder", &WalkCycle::rightShoulder},
                                                 {"leftElbow", &WalkCycle::leftElbow},
                                                 {"rightElbow", &WalkCycle::rightElbow},
                                                 {"strideLength", &WalkCycle::strideLength},
                                                 {"walkSpeed", &WalkCycle::walkSpeed},
                                                 {"legSwing", &WalkCycle::legSwing},
                                                 {"kneeBend", &WalkCycle::kneeBend},
                                                 {"armSwing", &WalkCycle::armSwing},
                                                 {"bob", &WalkCycle::bob}},
                                          Operations{{"phase", &WalkCycle::phase}}};

void WalkCycle::Start() {
    if (GameObject* h = hips.getOrNull()) hipsHeight_ = h->transform().localPosition().y;
}

void WalkCycle::Update() {
    const float dt = Time::deltaTime();
    const Animator* source = animator ? animator.getOrNull() : gameObject().GetComponent<Animator>();
    const AnimatorParameters::Parameter* pace = source ? source->parameters.Find("Speed") : nullptr;
    const float speed = pace ? std::abs(pace->number) : 0.0f;
    // At a walkSpeed of 4, a speed of 2 asks for half a stride, and 4.8 or more for the limit of
    // 1.2. A walkSpeed of zero or less asks for standing and avoids the division.
    const float want = walkSpeed > 0 ? std::min(speed / walkSpeed, 1.2f) : 0.0f;
    amount_ = MoveTowards(amount_, want, kEase * dt);
    // Two steps per turn of the phase.
    if (strideLength > 0) phase_ = std::fmod(phase_ + speed / (2 * strideLength) * kTurn * dt, kTurn);

    // Negative pitch swings a limb forward; a knee bends while its leg swings through.
    const float swing = std::sin(phase_);
    // The cosine is positive while the sine rises, which is when the left leg moves forward; the
    // right leg does so while it is negative.
    const float through = std::cos(phase_);
    Pitch(leftHip, -legSwing * amount_ * swing);
    Pitch(rightHip, legSwing * amount_ * swing);
    Pitch(leftKnee, kneeBend * amount_ * std::max(0.0f, through));
    Pitch(rightKnee, kneeBend * amount_ * std::max(0.0f, -through));
    Pitch(leftShoulder, armSwing * amount_ * swing);
    Pitch(rightShoulder, -armSwing * amount_ * swing);
    // Elbows stay bent 12 degrees at rest and reach 37 at full stride.
    Pitch(leftElbow, -(12 + 25 * amount_));
    Pitch(rightElbow, -(12 + 25 * amount_));
    if (GameObject* h = hips.getOrNull()) {
        Vec3 p = h->transform().localPosition();
        // Highest as the legs pass each other, lowest when they are furthest apart. Working from
        // the stored height keeps the offset from adding up.
        p.y = hipsHeight_ - bob * amount_ * (1 - std::abs(through));
        h->transform().SetLocalPosition(p);
    }
}

} // namespace engine
