/*
 * Orbits the camera around a target by easing its rotation first and then placing it behind the
 * target along that rotation. Drags and presets only change the goal in xDeg, yDeg and
 * desiredDistance; LateUpdate limits pitch and distance and closes part of the gap each frame.
 * Init must run before LateUpdate, since it makes sure that a target exists.
 */
#include "camera/CameraRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Input.h"

#include <algorithm>
#include <cmath>

namespace camera {

const engine::TypeInfo<CameraRotate> CameraRotate::type{
    "CameraRotate",
    engine::Fields{{"targetObject", &CameraRotate::targetObject},
                   {"targetOffset", &CameraRotate::targetOffset},
                   {"averageDistance", &CameraRotate::averageDistance},
                   {"maxDistance", &CameraRotate::maxDistance},
                   {"minDistance", &CameraRotate::minDistance},
                   {"xSpeed", &CameraRotate::xSpeed},
                   {"ySpeed", &CameraRotate::ySpeed},
                   {"yMinLimit", &CameraRotate::yMinLimit},
                   {"yMaxLimit", &CameraRotate::yMaxLimit},
                   {"zoomDampening", &CameraRotate::zoomDampening},
                   {"xDeg", &CameraRotate::xDeg},
                   {"yDeg", &CameraRotate::yDeg},
                   {"currentDistance", &CameraRotate::currentDistance},
                   {"desiredDistance", &CameraRotate::desiredDistance},
                   {"position", &CameraRotate::position},
                   {"isDragging", &CameraRotate::isDragging}},
    engine::Operations{{"OnBeginDrag", &CameraRotate::OnBeginDrag},
                       {"OnEndrag", &CameraRotate::OnEndrag},
                       {"SetPos", &CameraRotate::SetPos},
                       {"SetMianPos", &CameraRotate::SetMianPos},
                       {"SetHoodPaintPos", &CameraRotate::SetHoodPaintPos},
                       {"SetRoofPaintPos", &CameraRotate::SetRoofPaintPos},
                       {"SetBodyPaintPos", &CameraRotate::SetBodyPaintPos},
                       {"SetWindowPaintPos", &CameraRotate::SetWindowPaintPos},
                       {"SetRimPos", &CameraRotate::SetRimPos},
                       {"SetTuningStancePos", &CameraRotate::SetTuningStancePos},
                       {"SetLEDPos", &CameraRotate::SetLEDPos},
                       {"SetVinylsPos", &CameraRotate::SetVinylsPos},
                       {"SetUpgradePos", &CameraRotate::SetUpgradePos}}};

namespace {
constexpr float kFrameShare = 0.02f; // the per-frame factors are fixed, not scaled by the frame time
constexpr int kPresetFrames = 20;

// Takes off one turn at most, which is enough while a single step stays below 360 degrees: 365
// becomes 5.
float Wrap(float degrees) {
    if (degrees < -360) degrees += 360;
    if (degrees > 360) degrees -= 360;
    return degrees;
}

engine::Quat Nlerp(engine::Quat a, engine::Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation: yaw 363 gives the negative of yaw 3.
    // Flipping the sign takes the shorter way round and keeps the blended sum away from zero
    // length before it is normalised.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

// Stops exactly on the target, provided that step is not negative.
float StepTowards(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}
} // namespace

void CameraRotate::Start() {
    instance = this;
    Init();
}

void CameraRotate::OnEnable() { Init(); }

// Runs from both OnEnable and Start; the second run finds the target already made. It resets the
// distances but not xDeg and yDeg, so LateUpdate then eases to the angles they hold.
void CameraRotate::Init() {
    engine::Transform& camera = transform();
    if (!targetObject) {
        engine::GameObject& target = engine::Engine::Current().Create("Cam Target");
        target.transform().SetPosition(camera.position() + camera.forward() * averageDistance);
        targetObject = &target.transform();
    }
    currentDistance = desiredDistance = averageDistance;
    rotation = currentRotation = desiredRotation = camera.rotation();
    position = targetObject->position() - (rotation * engine::kForward * currentDistance + targetOffset);
}

void CameraRotate::LateUpdate() {
    engine::Transform& camera = transform();
    // With zoomDampening 5 this is 0.1: a frame closes a tenth of the gap, or two tenths for the
    // rotation when nobody is dragging.
    const float ease = zoomDampening * kFrameShare;
    if (isDragging) {
        xDeg = std::clamp(Wrap(xDeg + engine::Input::GetAxis("Mouse X") * xSpeed * kFrameShare), -360.0f,
                          360.0f);
        yDeg = std::clamp(Wrap(yDeg - engine::Input::GetAxis("Mouse Y") * ySpeed * kFrameShare),
                          static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = engine::EulerToQuat({yDeg, xDeg, 0});
        currentRotation = camera.rotation();
        rotation = Nlerp(currentRotation, desiredRotation, ease);
    } else {
        // MoveTo writes yDeg directly, so the pitch limits are applied here too.
        yDeg = std::clamp(Wrap(yDeg), static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = engine::EulerToQuat({yDeg, xDeg, 0});
        rotation = Nlerp(camera.rotation(), desiredRotation, ease * 2);
    }
    camera.SetRotation(rotation);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = engine::Lerp(currentDistance, desiredDistance, ease);
    // Uses the eased rotation, so with a zero targetOffset the target stays centred during the
    // whole turn. The offset is subtracted: a y of 1 lowers the camera by 1.
    position = targetObject->position() - (rotation * engine::kForward * currentDistance + targetOffset);
    camera.SetPosition(position);
}

void CameraRotate::SetPos(float x, float y, float dd) { StartCoroutine(MoveTo(x, y, dd)); }

// Fixes the step sizes at the start: from yaw 0 and pitch 0, a preset of 15 and 10 moves the goal
// by 0.75 and 0.5 degrees per frame. Yaw runs by number, not by the nearer way round.
engine::Routine CameraRotate::MoveTo(float x, float y, float dd) {
    const float xStep = std::abs(x - xDeg) / kPresetFrames;
    const float yStep = std::abs(y - yDeg) / kPresetFrames;
    const float dStep = std::abs(dd - desiredDistance) / kPresetFrames;
    for (int frame = 0; frame < kPresetFrames; ++frame) {
        xDeg = StepTowards(xDeg, x, xStep);
        yDeg = StepTowards(yDeg, y, yStep);
        desiredDistance = StepTowards(desiredDistance, dd, dStep);
        // Gives LateUpdate its turn between steps; the camera trails the moving goal and goes on
        // easing after the last step.
        co_await engine::NextFrame{};
    }
}

} // namespace camera
