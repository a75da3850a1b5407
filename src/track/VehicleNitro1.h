#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/media/Camera.h"
#include "engine/ui/KeyCode.h"
#include "physics/Rigidbody.h"

namespace track {

class VehicleStandardInput;

// Nitro on the player's vehicle: while nitro is on it pushes along the vehicle's nose, paid from
// the HUD's nitro bar, which refills slowly when low; pickups fill the bar, automatic zones boost
// without the button and slow-down zones weaken the push for a moment. While boosting the effect
// camera's field of view widens and the afterburners burn. The desktop platform boosts while the
// nitro key (or the nitro control) is held, without the bar.
class VehicleNitro1 final : public engine::Behaviour {
public:
    enum class Mode : int { Acceleration = 0, Impulse = 1 };

    Mode mode = Mode::Acceleration;
    float value = 10;       // acceleration (units/s²), or velocity change (units/s) per Impulse press
    float maxVelocity = 50; // written by the slow-down zones
    float startLook = 60;   // field of view when not boosting
    float EndLook = 75;     // field of view while boosting
    static inline bool NitroClicked = false; // nitro is on; shared with the vehicle input
    engine::Ref<engine::GameObject> Car1AfterBurner1;
    engine::Ref<engine::GameObject> Car1AfterBurner2;
    engine::Ref<engine::GameObject> nitroparticles;
    engine::Ref<engine::GameObject> reactivenitro; // the last pickup or zone taken
    engine::Ref<VehicleStandardInput> VSI;
    float nitroresttime = 0; // time the bar has been below the refill threshold
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<physics::Rigidbody> m_rigidbody;
    bool isNitro = false; // desktop: the nitro key is held
    engine::KeyCode key = engine::KeyCode::N;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(physics::Collider& other) override;

    void NitroButtonClickedDown1();
    void NitroButtonClickedUp1();
    void Reactive();
    void Reactive1();
    void Waiting();

    static inline const engine::TypeInfo<VehicleNitro1> type{
        "VehicleNitro1",
        engine::Fields{{"mode", &VehicleNitro1::mode},
                       {"value", &VehicleNitro1::value},
                       {"maxVelocity", &VehicleNitro1::maxVelocity},
                       {"startLook", &VehicleNitro1::startLook},
                       {"EndLook", &VehicleNitro1::EndLook},
                       {"Car1AfterBurner1", &VehicleNitro1::Car1AfterBurner1},
                       {"Car1AfterBurner2", &VehicleNitro1::Car1AfterBurner2},
                       {"nitroparticles", &VehicleNitro1::nitroparticles},
                       {"reactivenitro", &VehicleNitro1::reactivenitro},
                       {"VSI", &VehicleNitro1::VSI},
                       {"nitroresttime", &VehicleNitro1::nitroresttime},
                       {"mainCamera", &VehicleNitro1::mainCamera},
                       {"isNitro", &VehicleNitro1::isNitro},
                       {"key", &VehicleNitro1::key}},
        engine::Operations{{"NitroButtonClickedDown1", &VehicleNitro1::NitroButtonClickedDown1},
                           {"NitroButtonClickedUp1", &VehicleNitro1::NitroButtonClickedUp1},
                           {"Reactive", &VehicleNitro1::Reactive},
                           {"Reactive1", &VehicleNitro1::Reactive1},
                           {"Waiting", &VehicleNitro1::Waiting}}};

private:
    void PhoneStep(float dt);
    void DesktopStep();
    void Push(physics::ForceMode forceMode);
    void PickupEffects(engine::GameObject& pickup);
    void SetAfterburners(bool on);
    void SetVehicleDrag(float drag);
    bool NitroKeyHeld() const;
    bool keyWasHeld_ = false;
};

} // namespace track
