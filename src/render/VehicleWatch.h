#pragma once

#include "render/Mixer.h"

#include "engine/core/Math.h"

namespace render {

// What the player's vehicle did this frame, for the ear and the hands: the engine and tyre
// voices, and the jolts of a crash or a landing.
struct VehicleFeel {
    Mixer::Vehicle voice;   // gains 0 when no vehicle is driven
    float impactSpeed = 0;  // closing speed of a crash this frame, m/s (0: none)
    float landingSpeed = 0; // downward speed of a landing this frame, m/s (0: none)
};

// Watches the driven vehicle of a running level from frame to frame. A crash is a sudden change
// of velocity while on the wheels; a landing is the wheels finding the ground after a time in the
// air. Tyre slip is the sideways share of the speed (handbrake turns and drifts).
class VehicleWatch {
public:
    // Crashes below this closing speed are bumps, not crashes.
    static constexpr float kImpactSpeed = 3.0f;
    // Landings from less time in the air are bumps in the road.
    static constexpr float kAirTime = 0.35f;

    VehicleFeel Update(float realDeltaTime);

private:
    engine::Vec3 last_{0};
    bool known_ = false;
    float airTime_ = 0, fallSpeed_ = 0;
};

} // namespace render
