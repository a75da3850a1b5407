/*
 * Turns cut-scene calls into camera shake, a vehicle push and sound. Push and Shake both feed
 * stress to the shared CameraShake::Instance, whose Update turns it into a fading offset frame by
 * frame. Push also starts Drive, a routine that spreads the push over many frames while the shake
 * runs on its own.
 */
#include "gameplay/Cutscenes.h"

#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"

#include "engine/core/Time.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "physics/Rigidbody.h"
#include "track/VehicleStandardInput.h"

#include <glm/gtc/noise.hpp>

#include <cmath>

namespace gameplay {

namespace {
// Two-dimensional Perlin noise in 0..1; the first coordinate picks the axis.
float Noise(float seed, float t) { return 0.5f * (glm::perlin(glm::vec2(seed, t)) + 1.0f); }
// Counted in frames, not seconds: at 60 frames a second the push lasts 1.5 s and each frame adds a
// force of about 133,000.
constexpr int kPushFrames = 90;
constexpr float kPushForce = 8.0e6f;
} // namespace

const engine::TypeInfo<CameraShake> CameraShake::type{
    "CameraShake",
    engine::Fields{{"_trauma", &CameraShake::_trauma},
                   {"TraumaExponent", &CameraShake::TraumaExponent},
                   {"MaximumAngularShake", &CameraShake::MaximumAngularShake},
                   {"MaximumTranslationShake", &CameraShake::MaximumTranslationShake}},
    engine::Operations{{"InduceStress", &CameraShake::InduceStress}}};

void CameraShake::Awake() { Instance = this; }

// Stress adds up but is capped at 1, so the 10 sent by the cut scenes means a full shake whatever
// trauma was left.
void CameraShake::InduceStress(float stress) { _trauma = engine::Clamp01(_trauma + stress); }

void CameraShake::Update() {
    engine::Transform& t = transform();
    // TraumaExponent must stay above 0: pow(0, 0) is 1, and the shake would never end.
    const float shake = std::pow(_trauma, TraumaExponent);
    if (shake > 0) {
        const float time = static_cast<float>(engine::Time::time()) * 25.0f;
        engine::Vec3 position, rotation;
        // Seeds 0 to 2 drive position and 3 to 5 rotation, so the axes move independently. Noise
        // is mapped back to -1..1; trauma 0.5 with exponent 1 and a maximum of 0.75 shifts an axis
        // by at most 0.375.
        for (int axis = 0; axis < 3; ++axis) {
            position[axis] =
                MaximumTranslationShake[axis] * (2 * Noise(static_cast<float>(axis), time) - 1) * shake;
            rotation[axis] =
                MaximumAngularShake[axis] * (2 * Noise(static_cast<float>(axis + 3), time) - 1) * shake;
        }
        // Only the change in offset is applied: from 0.2 to 0.5 the camera moves 0.3. Offsets
        // therefore don't pile up, and movement added by other code is kept.
        t.SetLocalPosition(t.localPosition() + position - _lastPosition);
        t.SetLocalEulerAngles(t.localEulerAngles() + rotation - _lastRotation);
        _lastPosition = position;
        _lastRotation = rotation;
        _trauma = engine::Clamp01(_trauma - engine::Time::deltaTime());
    } else if (_lastPosition != engine::Vec3(0) || _lastRotation != engine::Vec3(0)) {
        // The frame that uses up the trauma still leaves its offset applied; the next one takes it
        // off here and zeroes the record, so this runs once per shake.
        t.SetLocalPosition(t.localPosition() - _lastPosition);
        t.SetLocalEulerAngles(t.localEulerAngles() - _lastRotation);
        _lastPosition = engine::Vec3(0);
        _lastRotation = engine::Vec3(0);
    }
}

const engine::TypeInfo<CutScene2> CutScene2::type{
    "CutScene2",
    engine::Fields{{"Car", &CutScene2::Car}, {"Cam", &CutScene2::Cam}, {"Parachute", &CutScene2::Parachute}},
    engine::Operations{{"Push", &CutScene2::Push}}};

void CutScene2::Push() {
    if (CameraShake* shake = CameraShake::Instance.getOrNull()) shake->InduceStress(10);
    StartCoroutine(Drive());
}

// The vehicle is looked up once and held by reference across frames, so it must outlive the push;
// one that GameManager swaps in meanwhile is not driven. Car and Parachute are overwritten from
// it, and it needs at least one child.
engine::Routine CutScene2::Drive() {
    GameManager& gm = GameManager::instance.get();
    engine::GameObject& vehicle = gm.vehicleObj.get();
    Car = gameplay::RequireComponent<physics::Rigidbody>(vehicle, "the player's vehicle");
    Car->constraints = physics::RigidbodyConstraints::None;
    Parachute = &vehicle.transform().GetChild(0).gameObject();
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->enabled = false;
    for (int frame = 0; frame < kPushFrames; ++frame) {
        gm.vsi->race = 1;
        // The force follows the heading physics left since the last frame; the line after then
        // turns the vehicle back in line with its parent.
        Car->AddForce(vehicle.transform().forward() * engine::Time::deltaTime() * kPushForce);
        vehicle.transform().SetLocalEulerAngles({0, 0, 0});
        co_await engine::NextFrame{};
    }
    // Each setting replaces the last, so only the z position stays frozen.
    Car->constraints = physics::RigidbodyConstraints::FreezeRotation;
    Car->constraints = physics::RigidbodyConstraints::FreezePositionX;
    Car->constraints = physics::RigidbodyConstraints::FreezePositionZ;
}

const engine::TypeInfo<CutScene3> CutScene3::type{"CutScene3", engine::Fields{{"Cam", &CutScene3::Cam}},
                                                  engine::Operations{{"Shake", &CutScene3::Shake}}};

void CutScene3::Shake() {
    // Shake and sound are independent: either still happens when the other's component is absent.
    if (CameraShake* shake = CameraShake::Instance.getOrNull()) shake->InduceStress(10);
    if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->Play();
}

} // namespace gameplay
