/*
 * Turns drag and wheel input into an orbit around a target and eases the camera along it in two
 * stages. OnDrag, Reset and Preset only write the goal angles and distances. LateUpdate reads
 * them, works out the place on the orbit, damps `position` towards it and then moves the camera
 * part of the way to `position`. Start stores the distance that Reset goes back to, so it has to
 * run first.
 */
#include "camera/CameraDrag.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Input.h"

#include <algorithm>

namespace camera {

const engine::TypeInfo<CameraDrag> CameraDrag::type{
    "CameraDrag",
    engine::Fields{{"TargetLookAt", &CameraDrag::TargetLookAt},
                   {"Distance", &CameraDrag::Distance},
                   {"DistanceMin", &CameraDrag::DistanceMin},
                   {"DistanceMax", &CameraDrag::DistanceMax},
                   {"mouseX", &CameraDrag::mouseX},
                   {"mouseY", &CameraDrag::mouseY},
                   {"startingDistance", &CameraDrag::startingDistance},
                   {"desiredDistance", &CameraDrag::desiredDistance},
                   {"X_MouseSensitivity", &CameraDrag::X_MouseSensitivity},
                   {"Y_MouseSensitivity", &CameraDrag::Y_MouseSensitivity},
                   {"MouseWheelSensitivity", &CameraDrag::MouseWheelSensitivity},
                   {"Y_MinLimit", &CameraDrag::Y_MinLimit},
                   {"Y_MaxLimit", &CameraDrag::Y_MaxLimit},
                   {"DistanceSmooth", &CameraDrag::DistanceSmooth},
                   {"X_Smooth", &CameraDrag::X_Smooth},
                   {"Y_Smooth", &CameraDrag::Y_Smooth},
                   {"desiredPosition", &CameraDrag::desiredPosition},
                   {"position", &CameraDrag::position},
                   {"keepAboveWater", &CameraDrag::keepAboveWater},
                   {"speed", &CameraDrag::speed}},
    engine::Operations{{"OnDrag", &CameraDrag::OnDrag},
                       {"Reset", &CameraDrag::Reset},
                       {"SetMianPos", &CameraDrag::SetMianPos},
                       {"SetHoodPos", &CameraDrag::SetHoodPos},
                       {"SetRoofPos", &CameraDrag::SetRoofPos},
                       {"SetBodyPos", &CameraDrag::SetBodyPos},
                       {"SetWindowPos", &CameraDrag::SetWindowPos},
                       {"SetRimPos", &CameraDrag::SetRimPos},
                       {"SetTuningStancePos", &CameraDrag::SetTuningStancePos},
                       {"SetLEDPos", &CameraDrag::SetLEDPos},
                       {"SetVinylsPos", &CameraDrag::SetVinylsPos}}};

namespace {
constexpr float kWaterLine = 0.4f;
constexpr float kScrollDeadZone = 0.02f;
constexpr float kStartPitch = 10;

// Takes off whole turns before limiting: a yaw of 358 plus a drag of 5 gives 363, which becomes 3
// instead of sticking at 360. Both are the same direction, so the orbit does not jump.
float AngleClamp(float angle, float min, float max) {
    while (angle < -360)
        angle += 360;
    while (angle > 360)
        angle -= 360;
    return std::clamp(angle, min, max);
}
} // namespace

void CameraDrag::Start() {
    Distance = std::clamp(Distance, DistanceMin, DistanceMax);
    startingDistance = desiredDistance = Distance;
    mouseX = 0;
    mouseY = kStartPitch;
}

void CameraDrag::OnDrag() {
    mouseX = AngleClamp(mouseX + engine::Input::GetAxis("Mouse X") * X_MouseSensitivity, -360, 360);
    mouseY =
        AngleClamp(mouseY - engine::Input::GetAxis("Mouse Y") * Y_MouseSensitivity, Y_MinLimit, Y_MaxLimit);
    const float scroll = engine::Input::GetAxis("Mouse ScrollWheel");
    // The zoom counts from the eased Distance, not from the last goal: at 25, a scroll of 0.1 with
    // sensitivity 5 asks for 24.5.
    if (scroll < -kScrollDeadZone || scroll > kScrollDeadZone)
        desiredDistance = std::clamp(Distance - scroll * MouseWheelSensitivity, DistanceMin, DistanceMax);
}

void CameraDrag::LateUpdate() {
    const engine::Transform* target = TargetLookAt.getOrNull();
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    Distance = engine::SmoothDamp(Distance, desiredDistance, velocityDistance, DistanceSmooth, dt);
    desiredPosition =
        target->position() + engine::EulerToQuat({mouseY, mouseX, 0}) * engine::Vec3(0, 0, -Distance);
    // Raising the goal and not the camera lets the damping below ease it to the water line.
    if (keepAboveWater && desiredPosition.y < kWaterLine) desiredPosition.y = kWaterLine;
    position = {engine::SmoothDamp(position.x, desiredPosition.x, velX, X_Smooth, dt),
                engine::SmoothDamp(position.y, desiredPosition.y, velY, Y_Smooth, dt),
                engine::SmoothDamp(position.z, desiredPosition.z, velZ, X_Smooth, dt)};
    engine::Transform& camera = transform();
    // A second easing by a fixed share per frame: with speed 0.2 a gap of 10 shrinks to 8, then
    // 6.4. The clamp keeps a speed above 1 from overshooting.
    camera.SetPosition(engine::Lerp(camera.position(), position, std::clamp(speed, 0.0f, 1.0f)));
    camera.LookAt(target->position());
}

// Sets Distance as well as its goal, so the zoom skips its easing while the position still glides.
void CameraDrag::Reset() {
    Distance = desiredDistance = startingDistance;
    mouseX = 0;
    mouseY = kStartPitch;
}

// Leaves Distance to ease to the new goal in LateUpdate. The goal is not clamped, so a preset of 4
// comes closer than the default DistanceMin of 10.
void CameraDrag::Preset(float x, float y, float distance) {
    mouseX = x;
    mouseY = y;
    desiredDistance = distance;
}

} // namespace camera
