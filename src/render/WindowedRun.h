#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace render {

struct WindowedOptions {
    std::optional<long long> frames; // stop after this many frames; none: until the window closes
    std::string screenshot;          // PNG of the last frame, when set
    std::optional<double> frameTime; // each frame advances the game by this; none: by the time it took
};

// Runs the loaded game in a window until it is closed (or for `frames`), with sound and input.
// Returns the process exit code: 0, kExitNoDisplay when there is no display or no window can be
// opened (after logging why and suggesting --headless), 1 when the screenshot cannot be written.
int RunWindowed(engine::Engine& engine, const WindowedOptions& options);

} // namespace render
