#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace app::replay {

// One number for the state a run has reached: the pose and velocities of every rigid body, in the
// engine's object order, and every game-wide static. Two runs that hash alike at each second
// played out alike; the first second they differ names where a replay went its own way.
std::uint64_t HashState(engine::Engine& engine);

} // namespace app::replay
