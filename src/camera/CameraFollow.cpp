/*
 * Keeps a rig behind its target by easing yaw and height towards goals worked out anew each frame.
 * LateUpdate first applies a stunt swing's change of distance, then handles mode changes, and runs
 * FollowStep only in SmoothFollow; in the other modes nothing here moves the rig. The swing
 * routines set a rate in smoothDistance, and LateUpdate applies it and ends the swing.
 */
#include "camera/CameraFollow.h"

#include "camera/LevelRunHost.h"
#include "engine/core/Time.h"
#include "engine/core/Yaw.h"
#include "engine/media/Camera.h"
#include "engine/ui/Input.h"
#include "state/GlobalConstant.h"

#include <cmath>

namespace camera {

using engine::Vec3;

namespace {

// The share of the remaining gap a damped value closes in dt at `rate` per second: the exact
// form of rate x dt (which it matches at small steps), so the smoothing is the same at 30 and
// 144 frames per second. A rate of 0 or below holds the value.
float Ease(float rate, float dt) { return rate > 0 ? 1.0f - std::exp(-rate * dt) : 0.0f; }

} // namespace

void CameraFollow::Awake() { instance = this; }

void CameraFollow::OnEnable() {
    m_transform = &transform();
    InitializeMouseOrbit();
    ResetSmoothFollow();
}

void CameraFollow::InitializeMouseOrbit() {
    m_orbitDistance = orbitSettings.distance;
    m_orbitX = 0;
    m_orbitY = 0;
}

// Seeds the travel direction with the target's own heading, so the first blends do not start from
// zero. Without a target the old state stays.
void CameraFollow::ResetSmoothFollow() {
    engine::Transform* t = target.getOrNull();
    if (!t) return;
    m_smoothLastPos = t->position();
    m_smoothVelocity = t->forward() * 2.0f;
    m_smoothTargetAngle = engine::YawDegrees(t->rotation());
    m_sinceTargetMoved = 0;
}

void CameraFollow::CameraButtonClicked() {
    if (mode == Mode::MouseOrbit) {
        mode = Mode::SmoothFollow;
        return;
    }
    mode = static_cast<Mode>(static_cast<int>(mode) + 1);
    InitializeMouseOrbit();
}

void CameraFollow::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // From a distance of 10, a rate of 5 for one second reaches 15 and a rate of -5 then brings it
    // back; the swing ends once the distance is down to its starting value.
    if (rotateCamSlomo) {
        smoothFollowSettings.distance += smoothDistance * dt;
        if (smoothFollowSettings.distance <= preSmoothDistance) rotateCamSlomo = false;
    }
    if (changeCameraKey != engine::KeyCode::None && engine::Input::GetKeyDown(changeCameraKey))
        mode = mode == Mode::MouseOrbit ? Mode::SmoothFollow : static_cast<Mode>(static_cast<int>(mode) + 1);
    // Catches a mode change from the key, the button or a direct write. While FollowStep is idle
    // its last position goes stale, and measuring from it would give a false speed.
    if (mode != m_prevMode) {
        ResetSmoothFollow();
        m_prevMode = mode;
    }
    if (mode == Mode::SmoothFollow) FollowStep(dt);
}

void CameraFollow::FollowStep(float dt) {
    engine::Transform* t = target.getOrNull();
    if (!t || !m_transform) return;
    const CameraSmoothFollowSettings& s = smoothFollowSettings;
    const Vec3 targetPos = t->position();

    // Travel direction. With a frame time of 0 (paused) there is no speed to measure.
    if (dt > 0) {
        m_sinceTargetMoved += dt;
        if (targetPos != m_smoothLastPos) {
            // A move of 0.4 seen after two frames of 0.01 s counts as 0.4 / 0.02 = 20 units per
            // second, not 40.
            Vec3 v = (targetPos - m_smoothLastPos) / m_sinceTargetMoved;
            const float span = m_sinceTargetMoved;
            m_smoothLastPos = targetPos;
            m_sinceTargetMoved = 0;
            v.y = 0;
            // At 1 unit per second or less the last heading stands, so a vehicle almost at rest
            // does not swing the camera.
            if (glm::length(v) > 1.0f) {
                m_smoothVelocity += (v - m_smoothVelocity) * Ease(s.velocityDamping, span);
                m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * 57.29578f;
            }
        }
    } else {
        // Keeps a move made during a pause from counting as speed afterwards.
        m_smoothLastPos = targetPos;
    }
    if (!s.followVelocity) m_smoothTargetAngle = engine::YawDegrees(t->rotation());

    wantedHeight = targetPos.y + s.height;
    // Yaw and height start from the rig's real transform, not from stored values. The rig ends
    // each step straight behind the target, so the LookAt below gives back the same yaw for the
    // next frame.
    currentRotationAngle = engine::YawDegrees(m_transform->rotation());
    currentHeight = m_transform->position().y;
    currentRotationAngle =
        engine::LerpAngle(currentRotationAngle, m_smoothTargetAngle, Ease(s.rotationDamping, dt));
    currentHeight = engine::Lerp(currentHeight, wantedHeight, Ease(s.heightDamping, dt));

    Vec3 pos =
        targetPos - (engine::AngleAxis(currentRotationAngle, engine::kUp) * engine::kForward) * s.distance;
    pos.y = currentHeight;
    m_transform->SetPosition(pos);
    m_transform->LookAt(targetPos + engine::kUp * (s.height * s.viewHeightRatio));
}

void CameraFollow::SlomoEffect(int angel) { StartCoroutine(StuntSwing(angel)); }

void CameraFollow::SlomoEffect1() { StartCoroutine(BigStuntSwing()); }

// Turns the target itself, which changes the follow angle only while followVelocity is off. The
// target is looked up again after the wait, as it may have been cleared meanwhile; after a won
// level it keeps its turn. Time is not slowed here, only set back to 1 at the end.
engine::Routine CameraFollow::StuntSwing(int angel) {
    rotateCamSlomo = true;
    if (engine::Transform* t = target.getOrNull()) t->SetLocalEulerAngles({0, static_cast<float>(angel), 0});
    preSmoothDistance = smoothFollowSettings.distance;
    smoothDistance = 5;
    co_await engine::Seconds{1};
    smoothDistance = -5;
    const camera::LevelRunHost* run = camera::LevelRunHost::current();
    if (!(run && run->levelWon()))
        if (engine::Transform* t = target.getOrNull()) t->SetLocalEulerAngles({0, 0, 0});
    co_await engine::Seconds{0.3};
    engine::Time::SetTimeScale(1);
}

engine::Routine CameraFollow::BigStuntSwing() {
    rotateCamSlomo = true;
    const camera::LevelRunHost* run = camera::LevelRunHost::current();
    const int vehicle = run ? run->vehicleIndex() : -1;
    const float yaw = (vehicle == 8 || vehicle == 23) ? 130.0f : 154.33f;
    if (engine::Transform* t = target.getOrNull()) t->SetLocalEulerAngles({18, yaw, -3.75f});
    preSmoothDistance = smoothFollowSettings.distance;
    smoothDistance = 3;
    co_await engine::Seconds{1.4};
    smoothDistance = -5;
    run = camera::LevelRunHost::current();
    // A lost level ends the routine here: time returns to 1 without the further 0.3 s wait, and
    // the target keeps its turn.
    if (run && run->levelLost()) {
        state::GlobalConstant::wistlecam = false;
        engine::Time::SetTimeScale(1);
        // The driving camera sits on the rig's first child.
        if (transform().childCount() > 0)
            if (auto* driving = transform().GetChild(0).gameObject().GetComponent<engine::Camera>())
                driving->fieldOfView = 60;
        co_return;
    }
    if (engine::Transform* t = target.getOrNull()) t->SetLocalEulerAngles({0, 0, 0});
    co_await engine::Seconds{0.3};
    engine::Time::SetTimeScale(1);
}

} // namespace camera
