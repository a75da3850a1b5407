#pragma once

#include "app/autopilot/Autopilot.h"

#include <optional>
#include <set>
#include <string>

namespace app {

enum class RunPhase {
    Preparing, // set-up, cut scene or start lights: nothing to drive yet
    OnFoot,    // a character walks to the vehicle it boards
    Driving,
    Won,
    Lost,
};

// What the demo and the content validator read of one level run on the gameplay screen. The
// gameplay code implements it over its controller; the autopilot needs nothing else.
class LevelRun {
public:
    virtual ~LevelRun() = default;
    // The walking character while the run is on foot.
    virtual std::optional<WalkerState> walker() const { return std::nullopt; }
    // Presses the on-screen button that a waiting run shows to go on (an overview's skip), as a
    // player would; false when none is showing.
    virtual bool PressContinue() { return false; }
    virtual RunPhase phase() const = 0;
    // The player's vehicle, once there is one to drive.
    virtual std::optional<VehicleState> vehicle() const = 0;
    // Gates and checkpoints in order, the finish last (the start is where the vehicle stands).
    virtual Route route() const = 0;
    virtual double elapsedSeconds() const = 0; // of the level timer
    virtual int coins() const = 0;             // coins earned by this run so far

    // What the level validator reports besides: the time the level gives (0 where the clock
    // counts up or a race ends by itself), the coins its rings are worth, and the tags of the
    // level objects the vehicle has touched so far. Watch() is called every frame the vehicle is
    // driven, so a vehicle changed in the run is watched too.
    virtual double timeLimit() const = 0;
    virtual int coinsPlaced() const = 0;
    virtual void Watch() = 0;
    virtual std::set<std::string> tagsMet() const = 0;
};

} // namespace app
