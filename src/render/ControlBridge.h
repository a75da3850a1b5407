#pragma once

#include "render/InputMap.h"

namespace engine {
class Engine;
}

namespace render {

// Hands the mapped control state to the game once per frame: the driving controls, with the
// travel each is held at, to the player's DriverControls (so the on-screen pedals, nitro and
// steering act as if pressed), and confirm/pause/back to the keys the game's panels listen for
// (Return and Escape, as a phone's back button). Only changes are written, so a control held
// with the mouse on screen is not released by an idle keyboard.
class ControlBridge {
public:
    void Apply(engine::Engine& engine, const ControlState& state);

private:
    ControlState written_{};
    bool first_ = true;
};

} // namespace render
