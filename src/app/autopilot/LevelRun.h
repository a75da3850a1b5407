#pragma once

#include "app/autopilot/Autopilot.h"

#include <optional>

namespace app {

enum class RunPhase {
    Preparing, // set-up, cut scene or start lights: nothing to drive yet
    Driving,
    Won,
    Lost,
};

// What the demo and the content validator read of one level run on the gameplay screen. The
// gameplay code implements it over its controller; the autopilot needs nothing else.
class LevelRun {
public:
    virtual ~LevelRun() = default;
    virtual RunPhase phase() const = 0;
    // The player's vehicle, once there is one to drive.
    virtual std::optional<VehicleState> vehicle() const = 0;
    // Gates and checkpoints in order, the finish last (the start is where the vehicle stands).
    virtual Route route() const = 0;
    virtual double elapsedSeconds() const = 0; // of the level timer
    virtual int coins() const = 0;             // coins earned by this run so far
};

} // namespace app
