#pragma once

#include "engine/ui/KeyCode.h"
#include "frontend/ControlBindings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace render {

// The actions every device ends in: the pedals, steering, handbrake and nitro buttons of the
// driving HUD, pause, and moving over, pressing and leaving the buttons of the panels.
using Control = frontend::Action;
inline constexpr std::size_t kControlCount = frontend::kActionCount;

// Where a binding's value comes from. Keys are engine::KeyCode values (SDL scancodes are named
// through KeyCodeOf); pads use SDL_GameController button and axis numbers. A half axis reads one
// direction of a stick or a trigger.
enum class Source : std::uint8_t { Key, PadButton, PadAxisPositive, PadAxisNegative };

struct Binding {
    Source source;
    int code;
    Control control;
};

inline constexpr std::size_t kMaxBindings = frontend::kActionCount * 2 * frontend::kSlots;
struct BindingList {
    std::array<Binding, kMaxBindings> items{};
    std::size_t count = 0;
    std::span<const Binding> view() const { return {items.data(), count}; }
};

// Every bound slot of the table as a device binding.
BindingList BindingsOf(const frontend::ControlBindings& table);
// The default table's bindings.
std::span<const Binding> DefaultBindings();

// How SDL reports a controller input, and back: a pad button, or an axis moved past half way
// in one direction (nothing for axes at rest or numbers SDL does not have).
struct PadSource {
    Source source;
    int code;
};
PadSource PadSourceOf(frontend::PadInput input);
std::optional<frontend::PadInput> PadInputOfButton(int button);
std::optional<frontend::PadInput> PadInputOfAxis(int axis, int raw);

// The engine's name for an SDL scancode (KeyCode::None for keys the game has no name for).
engine::KeyCode KeyCodeOf(int scancode);

// The state of the controls: how far each is held (0..1), which went down this frame, and the
// steering that the two steering controls add up to.
struct ControlState {
    std::array<float, kControlCount> held{};
    std::array<bool, kControlCount> pressed{};

    float value(Control c) const { return held[static_cast<std::size_t>(c)]; }
    bool down(Control c) const { return value(c) > 0.5f; }
    bool wasPressed(Control c) const { return pressed[static_cast<std::size_t>(c)]; }
    float steer() const; // -1 full left .. 1 full right
};

// Turns device events into the control state through a binding list. Each binding keeps its
// own value and a control is held as far as its strongest binding, so a key and a stick on the
// same control do not fight. Fixed storage: no allocation per event.
class InputMapper {
public:
    // Stick travel below this fraction counts as rest.
    static constexpr float kDeadZone = 0.15f;

    InputMapper() : InputMapper(DefaultBindings()) {}
    explicit InputMapper(std::span<const Binding> bindings);
    // Follows a changed table; everything held is let go (a rebound key must not stay down).
    void Use(const frontend::ControlBindings& table);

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

    BindingList bindings_;
    std::array<float, kMaxBindings> values_{};
    ControlState state_;
};

} // namespace render
