/*
 * Finds the player's vehicle through the scene's input component, and moves it by way of its rigid
 * body.
 */
#include "track/PlayerVehicle.h"

#include "camera/CameraFollow.h"
#include "physics/Rigidbody.h"
#include "track/VehicleStandardInput.h"

#include <stdexcept>

namespace track {

physics::VehicleController* PlayerVehicle(engine::Engine& engine) {
    auto* input = engine.FindObjectOfType<VehicleStandardInput>();
    return input ? input->target.getOrNull() : nullptr;
}

void TeleportPlayerVehicle(engine::Engine& engine, const engine::Vec3& position,
                           const engine::Vec3& eulerDegrees) {
    physics::VehicleController* vehicle = PlayerVehicle(engine);
    if (!vehicle) throw std::runtime_error("there is no player vehicle (no level run is driving one)");
    physics::Rigidbody& body = vehicle->rigidbody();
    body.SetPosition(position);
    body.SetRotation(engine::EulerToQuat(eulerDegrees));
    // A body keeps its motion through a pose change, so without these the car would carry its old
    // speed and spin to the new place.
    body.SetVelocity(engine::Vec3(0));
    body.SetAngularVelocity(engine::Vec3(0));
    // Comes last, so the camera restarts from the new pose.
    if (camera::CameraFollow* rig = camera::CameraFollow::instance.getOrNull()) rig->ResetSmoothFollow();
}

} // namespace track
