#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/ui/KeyCode.h"
#include "physics/VehicleController.h"
#include "track/DriverControls.h"

#include <string>

namespace track {

// The player's vehicle input: turns the on-screen pedals, handbrake, nitro and steering (phone
// platform) or named axes (desktop platform) into the vehicle controller's four inputs once per
// physics step, and applies the game's braking-drag rules and the finish skid. Every device's
// state arrives through track::DriverControls as travel from 0 to 1 (steering -1 to 1); on the
// phone platform each change of it becomes the operation the matching on-screen control calls,
// carrying the travel, so keys, pads, the mouse and automation all drive by the same rules as a
// finger on the screen and a half-pulled trigger gives half throttle under either rule set.
class VehicleStandardInput final : public engine::Behaviour {
public:
    enum class ThrottleAndBrakeInput : int { SingleAxis = 0, SeparateAxes = 1 };

    engine::Ref<physics::VehicleController> target;
    bool continuousForwardAndReverse = true;
    ThrottleAndBrakeInput throttleAndBrakeInput = ThrottleAndBrakeInput::SingleAxis;
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string throttleAxis = "Accelerator";
    std::string brakeAxis = "Brake";
    std::string handbrakeAxis = "Handbrake";
    engine::KeyCode resetVehicleKey = engine::KeyCode::R;
    bool m_doReset = false;
    bool nitor = false;
    bool once = false;
    bool nitorcheck = false;
    // How far the accelerator, brake and handbrake are held, 0..1: an on-screen button gives 0 or 1,
    // a controller's trigger or the automation driver the travel in between.
    float race = 0;
    float brake = 0;
    float steer = 0;
    float handbrake = 0;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    void RaceInput(float v);
    void BrakeInput(float v);
    void Brake1();
    void SteerInput(float v) { steer = v; }
    void HandBrakeInput(float v);
    void IsNitrodown();
    void IsNitroup();
    void disable();
    // The on-screen pedals, handbrake and steering buttons: a touch writes the driver controls as
    // a key or a pad does, so the buttons drive under either platform's rules. `control` is a
    // driver control's name ("throttle", "brake", "handbrake", "steer"); a button gives 0 or 1 (a
    // steering button its side, -1 or 1). engine::BadValue for any other control or value.
    void OnScreenControl(const std::string& control, float value);

    static inline const engine::TypeInfo<VehicleStandardInput> type{
        "VehicleStandardInput",
        engine::Fields{{"target", &VehicleStandardInput::target},
                       {"continuousForwardAndReverse", &VehicleStandardInput::continuousForwardAndReverse},
                       {"throttleAndBrakeInput", &VehicleStandardInput::throttleAndBrakeInput},
                       {"steerAxis", &VehicleStandardInput::steerAxis},
                       {"throttleAndBrakeAxis", &VehicleStandardInput::throttleAndBrakeAxis},
                       {"throttleAxis", &VehicleStandardInput::throttleAxis},
                       {"brakeAxis", &VehicleStandardInput::brakeAxis},
                       {"handbrakeAxis", &VehicleStandardInput::handbrakeAxis},
                       {"resetVehicleKey", &VehicleStandardInput::resetVehicleKey},
                       {"m_doReset", &VehicleStandardInput::m_doReset},
                       {"nitor", &VehicleStandardInput::nitor},
                       {"once", &VehicleStandardInput::once},
                       {"nitorcheck", &VehicleStandardInput::nitorcheck},
                       {"race", &VehicleStandardInput::race},
                       {"brake", &VehicleStandardInput::brake},
                       {"steer", &VehicleStandardInput::steer},
                       {"handbrake", &VehicleStandardInput::handbrake}},
        engine::Operations{{"RaceInput", &VehicleStandardInput::RaceInput},
                           {"BrakeInput", &VehicleStandardInput::BrakeInput},
                           {"Brake1", &VehicleStandardInput::Brake1},
                           {"SteerInput", &VehicleStandardInput::SteerInput},
                           {"HandBrakeInput", &VehicleStandardInput::HandBrakeInput},
                           {"IsNitrodown", &VehicleStandardInput::IsNitrodown},
                           {"IsNitroup", &VehicleStandardInput::IsNitroup},
                           {"disable", &VehicleStandardInput::disable},
                           {"OnScreenControl", &VehicleStandardInput::OnScreenControl}}};

private:
    // Turns changes of the driver controls into on-screen control operations (phone platform): a
    // pedal pressed from rest is the button's press, with the travel it is held at; moving it while
    // held changes only the travel; letting it go is the button's release.
    void ApplyDriverControls();
    float BrakeDrag() const;
    void SetVehicleDrag(float drag) const;

    // Which driver controls were delivered as presses: an accelerator press waits while its
    // on-screen button cannot take it (hidden before the start, locked during a boost); a release
    // always goes through.
    bool throttleDelivered_ = false;
    bool brakeDelivered_ = false;
    bool handbrakeDelivered_ = false;
    bool nitroHeld_ = false;
    bool nitroDelivered_ = false;
    float steerDelivered_ = 0;
};

} // namespace track
