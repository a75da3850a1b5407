/*
 * Runs the boost around one shared flag, NitroClicked, which the vehicle input, the trigger zones
 * and this class all write. On the phone platform FixedUpdate reads the flag, drains or refills
 * the bar and pushes, and Update ends the boost once the bar is nearly empty; on the desktop the
 * held key drives it. NitroButtonClickedDown1 and NitroButtonClickedUp1 are repeated on each step,
 * since one call moves the camera's view only a little. While BigStunt is set the bar is not
 * drained and the vehicle input ignores nitro presses and releases.
 */
#include "track/VehicleNitro1.h"

#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "physics/Collider.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "track/DriverControls.h"
#include "track/HudAccess.h"
#include "track/NitroButtons.h"
#include "track/VehicleStandardInput.h"

#include <algorithm>

namespace track {

using track::Need;

namespace {

constexpr float kRefillBelow = 0.85f; // the bar refills only while under this
constexpr float kRefillDelay = 3;     // seconds low before the refill starts
constexpr float kRefillRate = 0.125f; // per second
constexpr float kDrainRate = 0.175f;  // per second of boost
constexpr float kCutOff = 0.1f;       // the boost stops at this much nitro left

bool Phone() { return track::CurrentInputPlatform() == track::InputPlatform::Phone; }

void AddFill(const track::DrivingHud& hud, float delta) {
    // Both bars move by the same amount, which is why the tests elsewhere read Nosbar alone.
    for (auto* bar : {hud.Nosbar, hud.Nosbar1}) {
        engine::ui::Image& image = Need(bar, "Nosbar");
        image.fillAmount = std::clamp(image.fillAmount + delta, 0.0f, 1.0f);
    }
}

// On the phone platform the vehicle input keeps an accelerator press waiting while this button is
// not interactable.
void SetRaceButtonInteractable(bool interactable) {
    if (const track::HudScope hud{}) Need(hud->RaceButton, "RaceButton").interactable = interactable;
}

void StopNitroSound() {
    if (const track::HudScope hud{}) Need(hud->NitroSound, "NitroSound").Stop();
}

void PlayNitroSound() {
    if (const track::HudScope hud{}) Need(hud->NitroSound, "NitroSound").Play();
}

// "IsNitroup on the gameplay controller's input": the level run's vehicle input.
void ReleaseNitroOnRunInput() {
    if (const track::HudScope hud{}) Need(hud->vsi, "vsi").IsNitroup();
}

bool StuntCameraOn() { return state::GlobalConstant::stuntcam || state::GlobalConstant::reversestuntcam; }

} // namespace

void VehicleNitro1::Awake() {
    if (const track::HudScope hud{})
        mainCamera = Need(hud->MotionBlur, "MotionBlur").GetComponent<engine::Camera>();
}

void VehicleNitro1::OnEnable() {
    m_rigidbody = gameObject().GetComponent<physics::Rigidbody>();
    // The flag is global; left set, it would make the vehicle input ignore the brake and nitro.
    state::GlobalConstant::BigStunt = false;
}

void VehicleNitro1::Start() {
    VSI = engine::Engine::Current().FindObjectOfType<VehicleStandardInput>();
    // The flag is static and outlives the vehicle, so a boost from an earlier one must not carry
    // over.
    NitroClicked = false;
    nitroresttime = 0;
}

bool VehicleNitro1::NitroKeyHeld() const {
    return engine::Engine::Current().GetService<track::DriverControls>().state().nitro ||
           (key != engine::KeyCode::None && engine::Input::GetKey(key));
}

void VehicleNitro1::Push(physics::ForceMode forceMode) {
    if (physics::Rigidbody* body = m_rigidbody.getOrNull())
        body->AddForce(transform().forward() * value, forceMode);
}

void VehicleNitro1::SetVehicleDrag(float drag) {
    if (physics::Rigidbody* body = m_rigidbody.getOrNull()) body->drag = drag;
}

void VehicleNitro1::FixedUpdate() {
    if (Phone())
        PhoneStep(engine::Time::deltaTime());
    else
        DesktopStep();
}

void VehicleNitro1::PhoneStep(float dt) {
    if (const track::HudScope hud{}) {
        // The refill does not wait for the boost to end. A full bar drains to 0.85 in about 0.9 s
        // and to 0.325 over the next 3 s; then the refill offsets part of the drain, and the net
        // loss of 0.05 per second reaches the cut-off 4.5 s later.
        if (Need(hud->Nosbar, "Nosbar").fillAmount < kRefillBelow) {
            nitroresttime += dt;
            if (nitroresttime >= kRefillDelay) {
                AddFill(hud.hud, kRefillRate * dt);
                track::SetNitroButtonsInteractable(hud.hud, true);
            }
        } else {
            nitroresttime = 0;
        }
    }
    if (mode == Mode::Acceleration && NitroClicked) {
        // In these two modes, and during a big stunt, the boost costs nothing.
        const int type = state::GlobalConstant::modeno;
        if (type != state::kFreeDrive && type != state::kGtaMegaRamp && !state::GlobalConstant::BigStunt)
            if (const track::HudScope hud{}) AddFill(hud.hud, -kDrainRate * dt);
        NitroButtonClickedDown1();
        Push(physics::ForceMode::Acceleration);
    }
    if (NitroClicked) return;
    // Cleared before NitroButtonClickedUp1, which narrows the view only while isNitro is false.
    isNitro = false;
    SetRaceButtonInteractable(true);
    NitroButtonClickedUp1();
}

void VehicleNitro1::DesktopStep() {
    if (mode != Mode::Acceleration) return;
    if (NitroKeyHeld()) {
        isNitro = true;
        // The desktop rules read the pedals from axes, so what counts here is that RaceInput sets
        // the vehicle's drag to 0 and updates the nitro buttons' visibility.
        if (const track::HudScope hud{}) Need(hud->vsi, "vsi").RaceInput(1);
        NitroButtonClickedDown1();
        Push(physics::ForceMode::Acceleration);
    } else {
        isNitro = false;
        SetRaceButtonInteractable(true);
        NitroButtonClickedUp1();
    }
}

void VehicleNitro1::Update() {
    if (!Phone()) {
        const bool held = NitroKeyHeld();
        // Only the frame where the key goes down gives a kick; holding it adds nothing.
        if (mode == Mode::Impulse && held && !keyWasHeld_) {
            NitroClicked = true;
            SetRaceButtonInteractable(false);
            Push(physics::ForceMode::VelocityChange);
        }
        keyWasHeld_ = held;
        return;
    }
    const track::HudScope hud;
    if (!hud) return;
    // Repeated each frame, because a boost still running lights them again in PhoneStep.
    if (const camera::LevelRunHost* run = camera::LevelRunHost::current(); run && run->levelWon())
        SetAfterburners(false);
    if (NitroClicked && Need(hud->Nosbar, "Nosbar").fillAmount <= kCutOff) {
        nitroresttime = 0;
        // IsNitroup unlocks the nitro buttons, so the lock has to come after it. PhoneStep unlocks
        // them when the refill starts, 3 s after the timer reset above.
        if (VehicleStandardInput* input = VSI.getOrNull()) input->IsNitroup();
        track::SetNitroButtonsInteractable(hud.hud, false);
    }
}

void VehicleNitro1::NitroButtonClickedDown1() {
    const bool megaRamp = state::GlobalConstant::modeno == state::kMegaRamp;
    if (megaRamp) EndLook = 75;
    NitroClicked = true;
    SetRaceButtonInteractable(false);
    if (!StuntCameraOn()) {
        if (const track::HudScope hud{}) Need(hud->boosterparticle, "boosterparticle").SetActive(true);
        if (engine::Camera* cam = mainCamera.getOrNull(); cam && cam->fieldOfView < EndLook) {
            // From 60 to 75 degrees takes 0.375 s at 40 per second, or 0.75 s on the mega ramp;
            // the min stops the last step at EndLook.
            cam->fieldOfView += engine::Time::deltaTime() * (megaRamp ? 20.0f : 40.0f);
            cam->fieldOfView = std::min(cam->fieldOfView, EndLook);
        }
    }
    SetAfterburners(true);
}

void VehicleNitro1::NitroButtonClickedUp1() {
    // During a stunt camera the particles and the view stay as they are; the flag, sound and
    // afterburners are still reset.
    if (!StuntCameraOn()) {
        if (const track::HudScope hud{}) Need(hud->boosterparticle, "boosterparticle").SetActive(false);
        const bool megaRamp = state::GlobalConstant::modeno == state::kMegaRamp;
        if (engine::Camera* cam = mainCamera.getOrNull(); cam && !isNitro && cam->fieldOfView > startLook) {
            cam->fieldOfView -= engine::Time::deltaTime() * (megaRamp ? 40.0f : 60.0f);
            cam->fieldOfView = std::max(cam->fieldOfView, startLook);
        }
    }
    NitroClicked = false;
    StopNitroSound();
    SetRaceButtonInteractable(true);
    SetAfterburners(false);
}

void VehicleNitro1::SetAfterburners(bool on) {
    // Used without a null test, unlike the camera and the body, so both references must be
    // assigned.
    Car1AfterBurner1->SetActive(on);
    Car1AfterBurner2->SetActive(on);
}

void VehicleNitro1::OnTriggerEnter(physics::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (zone.CompareTag("Nitor")) {
        reactivenitro = &zone;
        PickupEffects(zone);
        Invoke(&VehicleNitro1::Reactive, 5);
    } else if (zone.CompareTag("AutoNitro")) {
        reactivenitro = &zone;
        NitroClicked = true;
        const int type = state::GlobalConstant::modeno;
        // In other modes this boost drains the bar and can be ended by releasing nitro.
        if (type == state::kMegaRamp || type == state::kGtStunt) state::GlobalConstant::BigStunt = true;
        PlayNitroSound();
        PickupEffects(zone);
        Invoke(&VehicleNitro1::Reactive, 4);
    } else if (zone.CompareTag("AutoNitro1")) {
        reactivenitro = &zone;
        NitroClicked = true;
        state::GlobalConstant::BigStunt = true;
        PlayNitroSound();
        PickupEffects(zone);
        Invoke(&VehicleNitro1::Reactive1, 7);
    } else if (zone.CompareTag("Reduce")) {
        value = 2;
        maxVelocity = 12;
        SetVehicleDrag(0.75f);
        Invoke(&VehicleNitro1::Waiting, 1.25f);
    } else if (zone.CompareTag("Reduce1")) {
        value = 2;
        maxVelocity = 12;
        // Cleared directly as well, because IsNitroup returns early while BigStunt is set.
        NitroClicked = false;
        ReleaseNitroOnRunInput();
        SetVehicleDrag(1.25f);
        Invoke(&VehicleNitro1::Waiting, 2);
    }
}

void VehicleNitro1::PickupEffects(engine::GameObject& pickup) {
    engine::GameObject& effect = nitroparticles.get();
    effect.SetActive(true);
    if (auto* particles = effect.GetComponent<engine::ParticleSystem>()) particles->Play();
    if (auto* sound = effect.GetComponent<engine::AudioSource>()) sound->Play();
    if (const track::HudScope hud{}) {
        // Adding 1 fills the bar from any level, as AddFill clamps: 0.4 becomes 1, not 1.4.
        AddFill(hud.hud, 1);
        Need(hud->nosbtn, "nosbtn").SetActive(true);
        Need(hud->NosButton1, "NosButton1").gameObject().SetActive(true);
    }
    // The caller schedules Reactive or Reactive1 to show the pickup again.
    pickup.SetActive(false);
}

void VehicleNitro1::Reactive() {
    if (engine::GameObject* pickup = reactivenitro.getOrNull()) pickup->SetActive(true);
    state::GlobalConstant::BigStunt = false;
}

void VehicleNitro1::Reactive1() {
    // Must run first: it clears BigStunt, and until then IsNitroup would do nothing and the boost
    // would go on.
    Reactive();
    ReleaseNitroOnRunInput();
}

void VehicleNitro1::Waiting() {
    // Fixed values, not those from before the zone: a push of 10 comes back as 20.
    value = 20;
    maxVelocity = 30;
    SetVehicleDrag(0);
}

} // namespace track
