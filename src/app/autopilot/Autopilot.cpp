#include "app/autopilot/Autopilot.h"

#include "track/DriverControls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr float kDegrees = 57.29578f;

engine::Vec3 Flat(const engine::Vec3& v) { return {v.x, 0, v.z}; }

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(Flat(b - a)); }

// Signed angle in degrees from `from` to `to` about the vertical axis; positive turns right
// (yaw = atan2(x, z) grows from +Z toward +X).
float YawBetween(const engine::Vec3& from, const engine::Vec3& to) {
    const float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
    float d = (b - a) * kDegrees;
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    return d;
}

} // namespace

void Press(const DriveCommand& command, track::DriverControls& controls) {
    using Control = track::DriverControls::Control;
    controls.Set(Control::Steer, command.steer);
    controls.Set(Control::Throttle, command.throttle);
    controls.Set(Control::Brake, command.brake);
    controls.Set(Control::Handbrake, command.handbrake);
    controls.Set(Control::Nitro, command.nitro ? 1.0f : 0.0f);
}

Autopilot::Autopilot(Route route, AutopilotTuning tuning) : route_(std::move(route)), tuning_(tuning) {}

void Autopilot::Advance(const VehicleState& vehicle) {
    while (next_ < route_.size()) {
        const Waypoint& w = route_[next_];
        bool passed = FlatDistance(vehicle.position, w.position) <= w.radius;
        if (!passed) {
            // Overshot a waypoint close by (beyond it along the leg, within a few radii of it).
            const engine::Vec3 leg = Flat(w.position - previous_);
            const float length2 = glm::dot(leg, leg);
            if (length2 > 1e-6f) {
                const float t = glm::dot(Flat(vehicle.position - previous_), leg) / length2;
                passed = t > 1 && FlatDistance(vehicle.position, w.position) <= 3 * w.radius;
            }
        }
        if (!passed) return;
        previous_ = w.position;
        ++next_;
    }
}

// Where it steers: the point `lookahead` metres along the line from the vehicle's place on the
// leg it drives, so it follows the line instead of cutting from point to point.
engine::Vec3 Autopilot::AimPoint(const VehicleState& vehicle) const {
    float ahead = std::max(tuning_.minimumLookahead, tuning_.lookaheadSeconds * std::fabs(vehicle.speed));
    engine::Vec3 from = previous_;
    const engine::Vec3 leg = Flat(route_[next_].position - previous_);
    const float length2 = glm::dot(leg, leg);
    if (length2 > 1e-6f) {
        const float t = std::clamp(glm::dot(Flat(vehicle.position - previous_), leg) / length2, 0.0f, 1.0f);
        from = previous_ + (route_[next_].position - previous_) * t;
    }
    for (std::size_t i = next_; i < route_.size(); ++i) {
        const float d = FlatDistance(from, route_[i].position);
        if (d >= ahead) return from + (route_[i].position - from) * (ahead / d);
        ahead -= d;
        from = route_[i].position;
    }
    return route_.back().position;
}

float Autopilot::CornerSpeed(std::size_t index) const {
    if (route_[index].speed > 0) return route_[index].speed;
    if (index + 1 >= route_.size()) return tuning_.cruiseSpeed;
    const engine::Vec3 from = index == 0 ? previous_ : route_[index - 1].position;
    const engine::Vec3 in = Flat(route_[index].position - from),
                       out = Flat(route_[index + 1].position - route_[index].position);
    if (glm::dot(in, in) < 1e-6f || glm::dot(out, out) < 1e-6f) return tuning_.cruiseSpeed;
    const float turn = std::min(std::fabs(YawBetween(in, out)), 180.0f);
    return turn <= 90 ? tuning_.cruiseSpeed + (tuning_.cornerSpeed - tuning_.cruiseSpeed) * turn / 90
                      : tuning_.cornerSpeed * (1 - 0.4f * (turn - 90) / 90);
}

// The highest speed from which it can still slow to every point's speed ahead in time.
float Autopilot::TargetSpeed(const VehicleState& vehicle) const {
    float target = std::numeric_limits<float>::max();
    float distance = 0;
    engine::Vec3 at = vehicle.position;
    for (std::size_t i = next_; i < route_.size() && distance < 250; ++i) {
        distance += FlatDistance(at, route_[i].position);
        at = route_[i].position;
        const float v = CornerSpeed(i);
        target = std::min(target, std::sqrt(v * v + 2 * tuning_.deceleration * distance));
    }
    return target;
}

// How far the line runs on in the direction the vehicle points.
float Autopilot::StraightAhead(const VehicleState& vehicle) const {
    float straight = 0;
    for (std::size_t i = next_; i < route_.size(); ++i) {
        const engine::Vec3 to = Flat(route_[i].position - vehicle.position);
        if (std::fabs(YawBetween(Flat(vehicle.forward), to)) > 6) break;
        straight = glm::length(to);
    }
    return straight;
}

// Put back to a save point (or anywhere else) it drives on from the leg of the line nearest to
// where it now stands, not toward the waypoint it was heading for before.
void Autopilot::Rejoin(const VehicleState& vehicle) {
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < route_.size(); ++i) {
        const engine::Vec3 from = i == 0 ? start_ : route_[i - 1].position, to = route_[i].position;
        const engine::Vec3 leg = Flat(to - from);
        const float length2 = glm::dot(leg, leg);
        const float t = length2 > 1e-6f
                            ? std::clamp(glm::dot(Flat(vehicle.position - from), leg) / length2, 0.0f, 1.0f)
                            : 1.0f;
        const float d = FlatDistance(vehicle.position, from + (to - from) * t);
        if (d < nearest) {
            nearest = d;
            next_ = i;
            previous_ = from;
        }
    }
    stuckTime_ = reverseTime_ = 0;
    braking_ = false;
}

DriveCommand WalkTowards(const WalkerState& walker, float arrived) {
    DriveCommand command;
    const engine::Vec3 to = Flat(walker.goal - walker.position);
    const float distance = glm::length(to);
    if (distance < arrived) return command;
    const engine::Quat view = engine::EulerToQuat({0, walker.viewYaw, 0});
    const engine::Vec3 dir = to / distance;
    const float side = glm::dot(dir, view * engine::kRight), ahead = glm::dot(dir, view * engine::kForward);
    command.steer = side;
    command.throttle = std::max(0.0f, ahead);
    command.brake = std::max(0.0f, -ahead);
    return command;
}

DriveCommand Autopilot::Drive(const VehicleState& vehicle, float dt) {
    if (!started_) {
        previous_ = start_ = vehicle.position;
        started_ = true;
    } else if (FlatDistance(vehicle.position, last_) >
               tuning_.teleportDistance + std::fabs(vehicle.speed) * dt) {
        Rejoin(vehicle);
    }
    last_ = vehicle.position;
    Advance(vehicle);
    DriveCommand command;
    if (done()) {
        command.brake = 1;
        return command;
    }
    const float error = YawBetween(Flat(vehicle.forward), Flat(AimPoint(vehicle) - vehicle.position));

    if (reverseTime_ > 0) { // backing off: brake held while stopped reverses, steering the other way
        reverseTime_ -= dt;
        command.brake = 1;
        command.steer = error > 0 ? -1.0f : 1.0f;
        return command;
    }
    command.steer = std::clamp(error / tuning_.fullSteerDegrees, -1.0f, 1.0f);

    float target = TargetSpeed(vehicle);
    if (std::fabs(error) > 45) target = std::min(target, tuning_.cornerSpeed);
    // Buttons are on or off: accelerate below the target, brake well above it, coast between.
    if (vehicle.speed > target + 1.5f)
        braking_ = true;
    else if (vehicle.speed < target + 0.5f)
        braking_ = false;
    command.brake = braking_ ? 1.0f : 0.0f;
    command.throttle = !braking_ && vehicle.speed < target ? 1.0f : 0.0f;
    command.nitro = command.throttle > 0 && std::fabs(error) < 5 && vehicle.speed > 10 &&
                    target > vehicle.speed + 3 && StraightAhead(vehicle) > tuning_.nitroDistance;

    if (command.throttle > 0 && std::fabs(vehicle.speed) < tuning_.stuckSpeed)
        stuckTime_ += dt;
    else
        stuckTime_ = 0;
    if (stuckTime_ > tuning_.stuckSeconds) {
        stuckTime_ = 0;
        reverseTime_ = tuning_.reverseSeconds;
    }
    return command;
}

} // namespace app
