#pragma once

#include "engine/core/TypeInfo.h"
#include "physics/VehicleController.h"

namespace track {

// The game's additions to the vehicle controller on the same object: parking speed limits, the
// speedometer, self-levelling bursts and recovery of a car stuck on its side or roof.
class VehicleAids final : public engine::Behaviour {
public:
    float resetTime = 0;  // seconds spent slow and rolled over
    float resetTime1 = 0; // seconds since the last self-levelling burst ended
    float AngleSpeed = 1; // rate of the levelling pull, per second
    float timing = 3;     // seconds between levelling bursts
    int speed1 = 0;       // forward speed in whole m/s, for the speedometer

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void ok() { resetTime1 = 0; }

    static inline const engine::TypeInfo<VehicleAids> type{
        "VehicleAids",
        engine::Fields{{"resetTime", &VehicleAids::resetTime},
                       {"resetTime1", &VehicleAids::resetTime1},
                       {"AngleSpeed", &VehicleAids::AngleSpeed},
                       {"timing", &VehicleAids::timing},
                       {"speed1", &VehicleAids::speed1}},
        engine::Operations{{"ok", &VehicleAids::ok}}};

private:
    void ShowSpeed();
    physics::VehicleController* controller_ = nullptr;
    int shown_ = -1; // the number on the speedometer, so the text is rebuilt only when it changes
};

} // namespace track
