#pragma once

#include "engine/ui/KeyCode.h"

#include <array>
#include <cstdint>
#include <span>

namespace render {

// The on-screen controls every device ends in: the pedals, steering, handbrake and nitro
// buttons of the driving HUD, and the pause, confirm and back buttons of the panels.
enum class Control : std::uint8_t {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    Handbrake,
    Nitro,
    Pause,
    Confirm,
    Back,
    Count
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Count);

// Where a binding's value comes from. Codes are SDL's: scancodes for keys, SDL_GameController
// button and axis numbers for pads. A half axis reads one direction of a stick or a trigger.
enum class Source : std::uint8_t { Key, PadButton, PadAxisPositive, PadAxisNegative };

struct Binding {
    Source source;
    int code;
    Control control;
};

// The desktop bindings: arrows/WASD steer and drive, Space handbrake, Shift nitro, Esc pause,
// Enter confirm; pad triggers for the pedals, the left stick and d-pad steer, A confirm, B back,
// X handbrake, right shoulder nitro, Start pause.
std::span<const Binding> DefaultBindings();

// The engine's name for an SDL scancode (KeyCode::None for keys the game has no name for).
engine::KeyCode KeyCodeOf(int scancode);

// The state of the on-screen controls: how far each is held (0..1), which went down this frame,
// and the steering that the two steering controls add up to.
struct ControlState {
    std::array<float, kControlCount> held{};
    std::array<bool, kControlCount> pressed{};

    float value(Control c) const { return held[static_cast<std::size_t>(c)]; }
    bool down(Control c) const { return value(c) > 0.5f; }
    bool wasPressed(Control c) const { return pressed[static_cast<std::size_t>(c)]; }
    float steer() const; // -1 full left .. 1 full right
};

// Turns device events into the control state through a binding table. Each binding keeps its
// own value and a control is held as far as its strongest binding, so a key and a stick on the
// same control do not fight. Fixed storage: no allocation per event.
class InputMapper {
public:
    static constexpr std::size_t kMaxBindings = 48;
    // Stick travel below this fraction counts as rest.
    static constexpr float kDeadZone = 0.15f;

    explicit InputMapper(std::span<const Binding> bindings = DefaultBindings());

    void Key(int scancode, bool down, bool repeat = false);
    void PadButton(int button, bool down);
    void PadAxis(int axis, int raw); // SDL's -32768..32767
    // Every pad or the window lost: nothing stays held.
    void ReleaseAll();
    // Forgets the edges of the previous frame (call after the frame read them).
    void EndFrame();

    const ControlState& state() const { return state_; }

private:
    void Set(std::size_t binding, float value);
    void Refresh(Control control);

    std::span<const Binding> bindings_;
    std::array<float, kMaxBindings> values_{};
    ControlState state_;
};

} // namespace render
