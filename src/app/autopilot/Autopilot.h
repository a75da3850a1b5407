#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace track {
class DriverControls;
}

namespace app {

// One frame's worth of driving, as a player presses it: pedals and nitro are on or off.
struct DriveCommand {
    float steer = 0;    // -1 full left .. 1 full right
    float throttle = 0; // 0 or 1
    float brake = 0;    // 0 or 1; held while stopped it reverses (where the input allows that)
    float handbrake = 0;
    bool nitro = false;
};

// Presses the command on the player's controls, the way every device drives the vehicle.
void Press(const DriveCommand& command, track::DriverControls& controls);

// A point of the line to drive, in driving order: road points, gates, checkpoints, the finish last.
struct Waypoint {
    engine::Vec3 position;
    float radius = 4; // how close counts as passed, metres (half the road width)
    float speed = 0;  // m/s to hold there; 0: planned from the turn the line makes
};
using Route = std::vector<Waypoint>;

// What the autopilot reads of the vehicle each frame.
struct VehicleState {
    engine::Vec3 position;
    engine::Vec3 forward; // unit vector
    float speed = 0;      // forward speed, m/s, negative when reversing
};

// What the autopilot reads of a walking character each frame.
struct WalkerState {
    engine::Vec3 position;
    float viewYaw = 0;    // degrees: where its camera looks, which the stick is relative to
    engine::Vec3 goal{0}; // where it walks to (the boarding point of its vehicle)
};

// The stick a player holds to walk straight to the goal (steer sideways, accelerator forward,
// brake back, all relative to the camera), let go within `arrived` metres.
DriveCommand WalkTowards(const WalkerState& walker, float arrived = 0.2f);

struct AutopilotTuning {
    float fullSteerDegrees = 30;   // heading error that asks for full steer
    float lookaheadSeconds = 0.5f; // it aims at the point of the line this far ahead...
    float minimumLookahead = 4;    // ...but at least this many metres
    float cruiseSpeed = 30;        // m/s on straights of a line without speeds
    float cornerSpeed = 9;         // m/s through a right-angle turn
    float deceleration = 6;        // m/s² it plans to brake with before a turn
    float nitroDistance = 60;      // straight metres ahead before it fires nitro
    float stuckSpeed = 0.5f;       // m/s below which a driven vehicle counts as stuck...
    float stuckSeconds = 1.5f;     // ...for this long
    float reverseSeconds = 1.2f;   // then it backs off this long
    float teleportDistance = 5;    // a jump this far in one frame beyond its speed is a respawn
};

// Drives a vehicle along a route with the controls a player has: steering toward a point a little
// ahead on the line, accelerate and brake buttons for a speed planned from the points ahead (their
// own speeds, or the turns the line makes), nitro on long straights, and backing off when stuck
// against something, and taking the line up again from where it stands after a respawn.
// Deterministic: the same states give the same commands.
class Autopilot {
public:
    explicit Autopilot(Route route, AutopilotTuning tuning = {});

    DriveCommand Drive(const VehicleState& vehicle, float dt);

    std::size_t next() const { return next_; } // index of the waypoint being driven to
    bool done() const { return next_ >= route_.size(); }
    const Route& route() const { return route_; }

private:
    void Advance(const VehicleState& vehicle);
    void Rejoin(const VehicleState& vehicle);
    engine::Vec3 AimPoint(const VehicleState& vehicle) const;
    float TargetSpeed(const VehicleState& vehicle) const;
    float CornerSpeed(std::size_t index) const;
    float StraightAhead(const VehicleState& vehicle) const;

    Route route_;
    AutopilotTuning tuning_;
    std::size_t next_ = 0;
    engine::Vec3 previous_{0, 0, 0}; // the last waypoint passed (or where the drive began)
    engine::Vec3 start_{0, 0, 0};    // where the drive began
    engine::Vec3 last_{0, 0, 0};     // where the vehicle was the frame before
    bool started_ = false;
    bool braking_ = false;
    float stuckTime_ = 0;
    float reverseTime_ = 0;
};

} // namespace app
