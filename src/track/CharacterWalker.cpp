/*
 * Walks a figure by stick input relative to the camera. Each fixed step reads the stick, turns it
 * into a level velocity, swings the figure towards that heading and lets the motor move it; the
 * distance really covered then sets the animation's pace. Respawn sets the yaw and height that
 * later steps build on, so it runs on enable, after the motor is fetched, and again after a fall.
 */
#include "track/CharacterWalker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/Animator.h"
#include "physics/CharacterMotor.h"
#include "state/GlobalConstant.h"
#include "track/DriverControls.h"
#include "track/Joystick.h"

#include <algorithm>
#include <cmath>

namespace track {

const engine::TypeInfo<CharacterWalker> CharacterWalker::type{
    "CharacterWalker",
    engine::Fields{{"joystick", &CharacterWalker::joystick},
                   {"view", &CharacterWalker::view},
                   {"animator", &CharacterWalker::animator},
                   {"spawns", &CharacterWalker::spawns},
                   {"walkSpeed", &CharacterWalker::walkSpeed},
                   {"turnSpeed", &CharacterWalker::turnSpeed},
                   {"fallLimit", &CharacterWalker::fallLimit}},
    engine::Operations{{"Respawn", &CharacterWalker::Respawn}}};

namespace {
// Degrees from `from` to `to` the short way round, -180..180.
float DeltaAngle(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
} // namespace

void CharacterWalker::SetPace(float metresPerSecond) {
    if (engine::Animator* a = animator.getOrNull())
        a->parameters.Get("Speed", engine::AnimatorParameters::Kind::Float).number = metresPerSecond;
}

void CharacterWalker::OnEnable() {
    motor_ = gameObject().GetComponent<physics::CharacterMotor>();
    Respawn();
}

void CharacterWalker::Respawn() {
    engine::Transform& t = transform();
    const int turn = state::GlobalConstant::SuperheroCharters;
    if (turn >= 0 && turn < static_cast<int>(spawns.size())) {
        if (engine::GameObject* spot = spawns[static_cast<std::size_t>(turn)].getOrNull()) {
            t.SetPosition(spot->transform().position());
            // Only the spot's yaw is taken, so a tilted marker still leaves the figure upright.
            t.SetRotation(engine::EulerToQuat({0, spot->transform().eulerAngles().y, 0}));
        }
    }
    if (motor_) motor_->Teleport(t.position());
    yaw_ = t.eulerAngles().y;
    spawnHeight_ = t.position().y;
    SetPace(0);
}

engine::Vec2 CharacterWalker::Stick() const {
    engine::Vec2 stick{0, 0};
    if (const Joystick* pad = joystick.getOrNull(); pad && pad->held()) {
        stick = pad->axis;
    } else {
        const auto& s = engine::Engine::Current().GetService<track::DriverControls>().state();
        stick = {s.steer, s.throttle - s.brake};
    }
    // Diagonal input is cut to length 1, so (1, 1) becomes about (0.71, 0.71) and walks no faster
    // than straight ahead. Shorter input is kept and walks slower.
    const float length = glm::length(stick);
    return length > 1 ? stick / length : stick;
}

void CharacterWalker::FixedUpdate() {
    if (!motor_) return;
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vec2 stick = Stick();
    if (Joystick* pad = joystick.getOrNull()) pad->Follow(stick);

    // Forward is where the camera looks, flattened; without a camera, where the figure faces.
    const engine::GameObject* eye = view.getOrNull();
    // Without an active camera the axes turn with the figure, so a stick held sideways keeps it
    // circling.
    const float viewYaw = eye && eye->activeInHierarchy() ? engine::YawOf(eye->transform().forward()) : yaw_;
    const engine::Vec3 forward = engine::EulerToQuat({0, viewYaw, 0}) * engine::kForward;
    const engine::Vec3 right = engine::EulerToQuat({0, viewYaw, 0}) * engine::kRight;
    const engine::Vec3 wanted = (right * stick.x + forward * stick.y) * walkSpeed;

    // A centred stick gives no heading, so the figure keeps its facing. Otherwise the turn is
    // limited per step: 360 degrees a second at 0.02 s allows 7.2, while the movement itself takes
    // the new direction at once.
    if (glm::length(stick) > 1e-3f) {
        const float heading = engine::YawOf(wanted);
        yaw_ += std::clamp(DeltaAngle(yaw_, heading), -turnSpeed * dt, turnSpeed * dt);
        transform().SetRotation(engine::EulerToQuat({0, yaw_, 0}));
    }
    const engine::Vec3 moved = motor_->Move(wanted, dt);
    // The pace comes from the motor's result, so a figure held by a wall does not stride. Height
    // is dropped to keep falling out of it: 0.06 m level in 0.02 s is 3 m/s.
    SetPace(glm::length(engine::Vec3(moved.x, 0, moved.z)) / dt);
    if (transform().position().y < spawnHeight_ - fallLimit) Respawn();
}

} // namespace track
