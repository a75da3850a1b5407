/*
 * Moves the current platform to the engine's real time plus an offset, which is taken again
 * whenever the current platform is a different object.
 */
#include "platform/EnginePump.h"

#include "engine/app/Application.h"
#include "platform/Platform.h"

namespace platform {

EnginePump::EnginePump(engine::Engine& engine) : engine_(engine) { SyncReachability(); }

void EnginePump::SyncReachability() {
    // The engine's reachability is the simulated services' reachability.
    engine::Application::SetInternetReachability(
        Platform::Current().reachability().IsReachable()
            ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
            : engine::NetworkReachability::NotReachable);
}

void EnginePump::PollInput() {
    Platform& current = Platform::Current();
    if (&current != platform_) {
        platform_ = &current;
        // With the platform's clock at 50 and the engine at 2 the offset is 48, so the Advance
        // below starts from 50 with no jump.
        offset_ = current.clock().Now() - engine_.time().realtime;
    }
    SyncReachability();
    current.Advance(offset_ + engine_.time().realtime);
}

EnginePump& EnginePump::Ensure() { return engine::Engine::Current().GetService<EnginePump>(); }

} // namespace platform
