#include "track/VehicleAids.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "track/HudAccess.h"

#include <charconv>
#include <cmath>

namespace track {

namespace {

constexpr float kFlipSpeed = 5;   // m/s: slower than this a rolled car counts as stuck
constexpr float kFlipSeconds = 5; // stuck this long, it is put back on its wheels
constexpr float kFlipLift = 3;    // metres
constexpr float kLevelBurst = 2;  // seconds each levelling burst lasts

} // namespace

void VehicleAids::OnEnable() {
    controller_ = gameObject().GetComponent<physics::VehicleController>();
    if (controller_ && state::GlobalConstant::modeno == state::kParking) {
        controller_->maxSpeedForward = 35;
        controller_->maxSpeedReverse = 10;
        controller_->maxDriveForce = 3000;
    }
    shown_ = -1;
}

void VehicleAids::Update() {
    if (!controller_) return;
    if (!(controller_->m_speed < kFlipSpeed)) return; // the roll is read only when slow
    physics::Rigidbody& body = controller_->rigidbody();
    const float roll = transform().eulerAngles().z;
    if (!body.isKinematic && roll > 60 && roll < 300) {
        resetTime += engine::Time::deltaTime();
        if (resetTime > kFlipSeconds) {
            body.SetRotation(engine::EulerToQuat({0, transform().localEulerAngles().y, 0}));
            body.SetPosition(body.position() + engine::kUp * kFlipLift);
            resetTime = 0;
        }
    }
}

void VehicleAids::FixedUpdate() {
    if (!controller_) return;
    ShowSpeed();
    if (state::GlobalConstant::AirBrake) return;
    const float dt = engine::Time::deltaTime();
    if (resetTime1 > timing) {
        physics::Rigidbody& body = controller_->rigidbody();
        const engine::Quat upright = engine::EulerToQuat({0, engine::QuatToEuler(body.rotation()).y, 0});
        // Turned with the coming step about the centre of mass, as the body's own motion is: a
        // write of the transform would make the physics take the car apart and rebuild it.
        body.MoveRotation(glm::slerp(body.rotation(), upright, engine::Clamp01(dt * AngleSpeed)));
        Invoke(&VehicleAids::ok, kLevelBurst);
    } else {
        resetTime1 += dt;
    }
}

void VehicleAids::ShowSpeed() {
    speed1 = static_cast<int>(controller_->m_speed); // truncated toward zero
    int shown;
    if (speed1 >= 0 && speed1 <= 100) {
        shown = speed1 * 4;
    } else if (speed1 < 0) {
        speed1 = -speed1;
        shown = speed1;
    } else {
        return; // above 100 the speedometer stays as it was
    }
    if (shown == shown_) return;
    const track::HudScope hud;
    if (!hud) return;
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, shown).ptr;
    track::Need(hud->Speedtxt, "Speedtxt")
        .text.assign(digits, end); // short: stays in the string's own buffer
    shown_ = shown;
}

} // namespace track
