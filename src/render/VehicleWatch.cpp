/*
 * Turns the driven car's motion into sound levels and one-frame jolts. Each Update finds the car
 * through the current driving host, sets the voices from its speed, throttle and sideways motion,
 * then compares its velocity with the one kept from the previous call. The jolts therefore need a
 * car in two calls running, and a call that finds none breaks the chain.
 */
#include "render/VehicleWatch.h"

#include "engine/core/GameObject.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "track/DrivingHost.h"

#include <algorithm>

namespace render {
namespace {

physics::VehicleController* DrivenVehicle() {
    track::DrivingHost* host = track::DrivingHost::current();
    if (!host) return nullptr;
    const engine::Ref<engine::GameObject>* vehicle = host->hud().vehicleObj;
    engine::GameObject* object = vehicle ? vehicle->getOrNull() : nullptr;
    if (!object || !object->activeInHierarchy()) return nullptr;
    auto* controller = object->GetComponent<physics::VehicleController>();
    return controller && controller->isActiveAndEnabled() ? controller : nullptr;
}

} // namespace

VehicleFeel VehicleWatch::Update(float realDeltaTime) {
    VehicleFeel feel;
    physics::VehicleController* car = DrivenVehicle();
    if (!car) {
        known_ = false;
        return feel;
    }
    const physics::Rigidbody& body = car->rigidbody();
    const engine::Vec3 velocity = body.velocity();
    const float speed = glm::length(velocity);
    const engine::Vec3 right = car->transform().right();
    const bool grounded = car->GroundedWheelCount() >= 2;

    feel.voice.engine = ToneOf(car->m_speed, car->maxSpeedForward, std::abs(car->throttleInput));
    feel.voice.engineGain = 1;
    const float sideways = std::abs(glm::dot(velocity, right));
    // Slip needs two wheels down and more than 3 m/s, then grows from 0 at 1.5 m/s sideways to 1
    // at 7.5; 4.5 gives 0.5.
    feel.voice.slip = grounded && speed > 3.0f ? std::clamp((sideways - 1.5f) / 6.0f, 0.0f, 1.0f) : 0.0f;
    feel.voice.tyreGain = 1;

    // A body that was moved by hand (reset, teleport, kinematic) jumps without a crash.
    const float jolt = glm::length(velocity - last_);
    if (known_ && !body.isKinematic && jolt < 60.0f && realDeltaTime > 0) {
        // Reads the air time and fall speed before they are reset below. The floor of 1 keeps a
        // landing from reading as 0, which means none.
        if (grounded && airTime_ > kAirTime)
            feel.landingSpeed = std::max(fallSpeed_, 1.0f);
        else if (grounded && airTime_ == 0 && jolt > kImpactSpeed)
            feel.impactSpeed = jolt;
    }
    if (grounded) {
        airTime_ = 0;
        fallSpeed_ = 0;
    } else {
        airTime_ += realDeltaTime;
        fallSpeed_ = std::max(fallSpeed_, -velocity.y);
    }
    last_ = velocity;
    known_ = true;
    return feel;
}

} // namespace render
