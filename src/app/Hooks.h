#pragma once

#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace app {

class LevelRun;

// Where the game's systems plug into the automation driver and the autopilot. Each hook is empty
// until the system it needs exists; the demo reports that it has nothing to play while
// `levelRun` is empty.
struct GameHooks {
    // The level run on the gameplay screen, or nullptr when the scene holds none.
    std::function<std::unique_ptr<LevelRun>(engine::Engine&)> levelRun;
};

GameHooks& Hooks();

} // namespace app
