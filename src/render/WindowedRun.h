#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace render {

class FrontEnd;

struct WindowedOptions {
    std::optional<long long> frames; // stop after this many frames; none: until the window closes
    std::string screenshot;          // PNG of the last frame, when set
    std::optional<double> frameTime; // each frame advances the game by this; none: by the time it took
    // A replay: the player's input drives nothing (closing the window still ends the run), and
    // each frame calls this with the real time it took in place of one engine frame. It runs
    // the engine's frames itself, or draws the front end again when the game stands still.
    std::function<void(FrontEnd&, double realDeltaTime)> advance;
};

// Runs the loaded game in a window until it is closed (or for `frames`), with sound and input.
// Returns the process exit code: 0, kExitNoDisplay when there is no display or no window can be
// opened (after logging why and suggesting --headless), 1 when the screenshot cannot be written.
int RunWindowed(engine::Engine& engine, const WindowedOptions& options);

} // namespace render
