#pragma once

#include "engine/core/Engine.h"

namespace platform {

class Platform;

// Joins the current platform to the engine's frame: at the start of every frame (with input) the
// simulated clock moves to the engine's real time, the SDK workers deliver what is due, and the
// callbacks they handed over run on the main thread before any Update; the engine's reachability is
// set from the platform's. Every component that talks to the platform calls Ensure() when it wakes.
class EnginePump final : public engine::Service, public engine::System {
public:
    explicit EnginePump(engine::Engine& engine);
    void PollInput() override;
    // Sets the engine's reachability from the platform's (done every frame, and when the pump starts).
    static void SyncReachability();

    // The current engine's pump, created on first use.
    static EnginePump& Ensure();

private:
    engine::Engine& engine_;
    // The platform's clock may be ahead of a new engine's real time (one platform outlives several
    // engines in a test process); the pump carries on from where the clock stands.
    double offset_ = 0.0;
    const Platform* platform_ = nullptr; // the one offset_ was taken for
};

} // namespace platform
