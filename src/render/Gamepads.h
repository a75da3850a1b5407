#pragma once

#include "render/InputMap.h"

#include <SDL.h>

#include <array>

namespace frontend {
class ControlBindings;
}

namespace render {

// The game controllers that are plugged in, opened as SDL reports them (also mid-run), and the
// one in use: the last that moved a button or an axis. Their input goes through the mapper, or to
// the bindings while the controls page waits for one.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    enum class Change { None, InUseRemoved };
    // Handles the controller events (device added or removed, buttons, axes); others are left alone.
    Change Handle(const SDL_Event& event, InputMapper& input, frontend::ControlBindings& bindings);

    // Shakes the controller in use, where it has motors: low and high frequency strength 0..1.
    void Rumble(float low, float high, int milliseconds);

    int count() const;
    bool inUse() const { return inUse_ >= 0; }

private:
    void Open(int deviceIndex);
    Change Close(SDL_JoystickID id, InputMapper& input);

    std::array<SDL_GameController*, 4> pads_{};
    SDL_JoystickID inUse_ = -1;
};

} // namespace render
