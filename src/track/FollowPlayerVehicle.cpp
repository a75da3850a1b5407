/*
 * After each frame's update, and once on enable, copies the vehicle's position and heading to this
 * object. With no run or no vehicle, the object stays where it was.
 */
#include "track/FollowPlayerVehicle.h"

#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace track {

void FollowPlayerVehicle::LateUpdate() {
    const DrivingHost* run = RunOrNull();
    const engine::GameObject* vehicle = run ? run->vehicleObj.getOrNull() : nullptr;
    if (!vehicle) return;
    const engine::Transform& car = vehicle->transform();
    const engine::Vec3 ahead = car.forward();
    // Using only x and z drops pitch and roll: forward (1, 0, 0) gives a yaw of 90 degrees, and
    // (0, 0, 1) gives 0.
    const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
    transform().SetPositionAndRotation(car.position(), engine::EulerToQuat({0, yaw, 0}));
}

} // namespace track
