#pragma once

#include <array>

namespace render {

// The keys of a replay in the window, pressed since the last look: Space pauses and resumes,
// Left/Right (or minus/plus) halve and double the speed, Escape ends the replay. Read from the
// keyboard's state, which the front end's event polling keeps up to date.
class ReplayKeys {
public:
    struct Presses {
        bool pause = false, slower = false, faster = false, quit = false;
    };
    Presses Poll();

private:
    std::array<bool, 4> down_{};
};

} // namespace render
