#include "track/VehicleStandardInput.h"

#include "camera/CameraFollow.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "physics/Rigidbody.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "track/HudAccess.h"
#include "track/NitroButtons.h"
#include "track/VehicleNitro1.h"

#include <algorithm>

namespace track {

namespace {

// A held pedal moved to another travel. A pedal the game has let go of (a pause, the finish or a
// reset set it to 0) stays let go until it is pressed again, as a held on-screen button would.
void Follow(float& pedal, float travel) {
    if (pedal > 0) pedal = travel;
}

void SetFollowVelocity(bool follow) {
    if (camera::CameraFollow* rig = camera::CameraFollow::instance.getOrNull())
        rig->smoothFollowSettings.followVelocity = follow;
}

// An on-screen button takes a new press only while it is shown and interactable. Outside a level
// run there is no HUD to ask, and the press goes through.
bool Accepts(engine::Ref<engine::ui::Button>* field) {
    if (!field) return true;
    const engine::ui::Button* button = field->getOrNull();
    return !button || (button->isActiveAndEnabled() && button->interactable);
}

void StopAnimator(engine::ui::Button& button) {
    if (auto* animator = button.gameObject().GetComponent<engine::Animator>()) animator->enabled = false;
}

} // namespace

void VehicleStandardInput::OnEnable() {
    once = false;
    nitorcheck = false;
    SetFollowVelocity(false);
    if (!target) target = gameObject().GetComponent<physics::VehicleController>();
    throttleDelivered_ = brakeDelivered_ = handbrakeDelivered_ = nitroHeld_ = nitroDelivered_ = false;
    steerDelivered_ = 0;
}

void VehicleStandardInput::Update() {
    if (track::CurrentInputPlatform() == track::InputPlatform::Phone) {
        ApplyDriverControls();
    } else if (resetVehicleKey != engine::KeyCode::None && engine::Input::GetKeyDown(resetVehicleKey)) {
        m_doReset = true;
    }
}

void VehicleStandardInput::ApplyDriverControls() {
    const auto& c = engine::Engine::Current().GetService<track::DriverControls>().state();
    const track::HudScope hud;

    const bool throttle = c.throttle > 0;
    if (throttle != throttleDelivered_ && (!throttle || Accepts(hud ? hud->RaceButton : nullptr))) {
        throttleDelivered_ = throttle;
        RaceInput(c.throttle);
    } else if (throttle && throttleDelivered_) {
        Follow(race, c.throttle);
    }
    const bool braking = c.brake > 0;
    if (braking != brakeDelivered_) {
        brakeDelivered_ = braking;
        BrakeInput(c.brake);
        if (!braking) Brake1(); // the brake button's release hands the drag and camera back
    } else if (braking) {
        Follow(brake, c.brake);
    }
    const bool handbraking = c.handbrake > 0;
    if (handbraking != handbrakeDelivered_) {
        handbrakeDelivered_ = handbraking;
        HandBrakeInput(c.handbrake);
    } else if (handbraking) {
        Follow(handbrake, c.handbrake);
    }
    // Nitro is a tap: a press the nitro buttons cannot take (locked while the bar is empty) is
    // dropped, not kept waiting, so a held key does not flicker the boost on at every refill.
    if (c.nitro != nitroHeld_) {
        nitroHeld_ = c.nitro;
        if (c.nitro && (!hud || Accepts(hud->NosButton) || Accepts(hud->NosButton1))) {
            nitroDelivered_ = true;
            IsNitrodown();
        } else if (!c.nitro && nitroDelivered_) {
            nitroDelivered_ = false;
            IsNitroup();
        }
    }
    if (c.steer != steerDelivered_) {
        steerDelivered_ = c.steer;
        SteerInput(c.steer);
    }
}

void VehicleStandardInput::FixedUpdate() {
    const bool phone = track::CurrentInputPlatform() == track::InputPlatform::Phone;
    if (phone) ApplyDriverControls();
    physics::VehicleController* vehicle = target.getOrNull();
    if (!vehicle) return;

    float steerIn, throttleIn, brakeIn, handbrakeIn;
    if (phone) {
        throttleIn = std::clamp(race, 0.0f, 1.0f);
        steerIn = std::clamp(steer, -1.0f, 1.0f);
        brakeIn = std::clamp(brake, 0.0f, 1.0f);
        handbrakeIn = std::clamp(handbrake, 0.0f, 1.0f);
    } else {
        const auto& controls = engine::Engine::Current().GetService<track::DriverControls>();
        auto axis = [&controls](const std::string& name) {
            return controls.Read(track::DriverControls::FindAxis(name));
        };
        steerIn = std::clamp(axis(steerAxis), -1.0f, 1.0f);
        handbrakeIn = std::clamp(axis(handbrakeAxis), 0.0f, 1.0f);
        if (throttleAndBrakeInput == ThrottleAndBrakeInput::SeparateAxes) {
            throttleIn = std::clamp(axis(throttleAxis), 0.0f, 1.0f);
            brakeIn = std::clamp(axis(brakeAxis), 0.0f, 1.0f);
        } else {
            const float both = axis(throttleAndBrakeAxis);
            throttleIn = std::clamp(both, 0.0f, 1.0f);
            brakeIn = std::clamp(-both, 0.0f, 1.0f);
        }
    }

    if (state::GlobalConstant::drift) { // the finish skid
        race = 0;
        brake = 0;
        // Scaled by speed to skid to a halt; never below 0, which would push a reversing car on.
        SetVehicleDrag(std::max(0.0f, 0.1f * vehicle->m_speed));
        handbrakeIn = 1;
        steerIn = 0;
        throttleIn = 1;
    }

    if (continuousForwardAndReverse) {
        // Under way forwards the pedals act as they are; stopped or reversing, the brake reverses
        // and the accelerator first brakes the reverse.
        const float s = vehicle->m_speed;
        if (s <= 0.1f) {
            if (brakeIn > 0.1f) {
                throttleIn = -brakeIn;
                brakeIn = 0;
            } else if (throttleIn > 0.1f) {
                if (s < -0.1f) {
                    brakeIn = throttleIn;
                    throttleIn = 0;
                } else {
                    brakeIn = 0;
                }
            } else {
                throttleIn = 0;
                brakeIn = 0;
            }
        }
    } else if (!phone && (engine::Input::GetKey(engine::KeyCode::LeftControl) ||
                          engine::Input::GetKey(engine::KeyCode::RightControl))) {
        throttleIn = -brakeIn;
        brakeIn = 0;
    }

    vehicle->steerInput = steerIn;
    vehicle->throttleInput = throttleIn;
    vehicle->brakeInput = brakeIn;
    vehicle->handbrakeInput = handbrakeIn;

    if (m_doReset) {
        vehicle->ResetVehicle();
        m_doReset = false;
    }
}

void VehicleStandardInput::SetVehicleDrag(float drag) const {
    if (physics::VehicleController* vehicle = target.getOrNull()) vehicle->rigidbody().drag = drag;
}

float VehicleStandardInput::BrakeDrag() const {
    const physics::VehicleController* vehicle = target.getOrNull();
    return vehicle && vehicle->m_speed > 15 ? 3.0f : 0.0f;
}

void VehicleStandardInput::RaceInput(float v) {
    race = v;
    if (const track::HudScope hud{}) {
        const bool showNitro = state::GlobalConstant::modeno != state::kParking;
        track::Need(hud->nosbtn, "nosbtn").SetActive(showNitro);
        track::Need(hud->NosButton1, "NosButton1").gameObject().SetActive(showNitro);
    }
    SetVehicleDrag(0);
}

void VehicleStandardInput::BrakeInput(float v) {
    if (state::GlobalConstant::BigStunt) return;
    brake = v;
    SetVehicleDrag(v <= 0 && state::GlobalConstant::AirBrake ? 3.5f : BrakeDrag());
    SetFollowVelocity(true);
}

void VehicleStandardInput::Brake1() {
    if (state::GlobalConstant::BigStunt) return;
    SetFollowVelocity(false);
    SetVehicleDrag(0);
}

void VehicleStandardInput::HandBrakeInput(float v) {
    handbrake = v;
    // The handbrake holds the car hard; letting it go gives the drag back to the pedals, or a
    // car with the accelerator held would crawl on until the accelerator was pressed again.
    SetVehicleDrag(v > 0 ? 3.0f : (brake > 0 ? BrakeDrag() : 0.0f));
}

void VehicleStandardInput::IsNitrodown() {
    if (state::GlobalConstant::BigStunt) return;
    SetVehicleDrag(0);
    if (state::GlobalConstant::BoosterPressing) return;
    nitor = true;
    VehicleNitro1::NitroClicked = true;
    if (const track::HudScope hud{}) {
        for (auto* field : {hud->NosButton, hud->NosButton1}) {
            engine::ui::Button& button = track::Need(field, "NosButton");
            button.interactable = false;
            StopAnimator(button);
        }
        track::Need(hud->NitroSound, "NitroSound").Play();
    }
}

void VehicleStandardInput::IsNitroup() {
    if (state::GlobalConstant::BigStunt) return;
    nitor = false;
    if (const track::HudScope hud{}) {
        track::SetNitroButtonsInteractable(hud.hud, true);
        track::HideNitroHighlights(hud.hud);
        track::Need(hud->NitroSound, "NitroSound").Stop();
    }
    VehicleNitro1::NitroClicked = nitor;
}

void VehicleStandardInput::disable() {
    nitorcheck = false;
    nitor = false;
    if (const track::HudScope hud{}) {
        track::SetNitroButtonsInteractable(hud.hud, true);
        engine::ui::Button& layout1 = track::Need(hud->NosButton1, "NosButton1");
        if (auto* image = layout1.gameObject().GetComponent<engine::ui::Image>()) image->color.w = 1;
        track::HideNitroHighlights(hud.hud);
    }
    VehicleNitro1::NitroClicked = false;
}

void VehicleStandardInput::OnScreenControl(const std::string& control, float value) {
    engine::Engine::Current().GetService<track::DriverControls>().Set(control, engine::Value(value));
}

} // namespace track
