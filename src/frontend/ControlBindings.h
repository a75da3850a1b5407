#pragma once

#include "engine/core/Engine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The player's key and game-controller bindings: every driving and menu action has two keyboard
// and two controller slots. The table lives in the settings store, one row per action, and the
// windowed front end maps devices through it; the controls page edits it.
namespace frontend {

enum class Action : std::uint8_t {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    Handbrake,
    Nitro,
    Pause,
    FocusPrevious, // the highlight to the previous button on screen
    FocusNext,
    Confirm, // presses the highlighted button
    Back,
    Count
};
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

enum class Device : std::uint8_t { Keyboard, Controller };

// A game controller's inputs. The buttons come in SDL's game-controller order; the stick
// directions and triggers are the halves of its axes (analog: they give part throttle and steering).
enum class PadInput : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStickPress,
    RightStickPress,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    RightStickLeft,
    RightStickRight,
    RightStickUp,
    RightStickDown,
    LeftTrigger,
    RightTrigger,
    Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadInput::LeftStickLeft);

inline constexpr int kSlots = 2;
inline constexpr int kUnbound = -1;

// Codes are engine::KeyCode values on the keyboard and PadInput values on the controller.
const char* ActionName(Action action);  // "Throttle": the stored key's suffix
const char* ActionLabel(Action action); // "ACCELERATE": as the controls page shows it
// Lower-case names as stored ("left shift", "right trigger"), "none" for kUnbound.
const char* InputName(Device device, int code);
// As the controls page shows it ("LEFT SHIFT", "R TRIGGER"), "-" for kUnbound.
std::string InputLabel(Device device, int code);
// kUnbound for a name that is no input of the device.
int InputNamed(Device device, std::string_view name);
// Actions that are live at the same time: one input on two actions of a group is a conflict.
bool SameGroup(Action a, Action b);

class ControlBindings final : public engine::Service {
public:
    // The defaults, nothing read or stored (a device's own table, tests).
    ControlBindings();
    // One per engine: reads the stored table when a settings store is installed.
    explicit ControlBindings(engine::Engine& engine);

    int code(Action action, Device device, int slot) const;
    // Binds `code` to the slot and stores the action's row. A slot out of range or a code that is
    // no input of the device throws std::out_of_range.
    void Bind(Action action, Device device, int slot, int code);
    void Clear(Action action, Device device, int slot) { Bind(action, device, slot, kUnbound); }
    // Every row back to the defaults, stored.
    void ResetToDefaults();
    // Rows from the store (absent or unreadable rows: the defaults).
    void Load();

    // Another action of the same group bound to the same input as this slot, if any.
    std::optional<Action> ConflictOf(Action action, Device device, int slot) const;
    bool HasConflicts() const;

    // Waiting for the next input to bind to a slot (the page's button was pressed).
    struct Capture {
        Action action;
        Device device;
        int slot;
    };
    void BeginCapture(Action action, Device device, int slot);
    void CancelCapture() { capture_.reset(); }
    const std::optional<Capture>& capture() const { return capture_; }
    // A pressed input while capturing: an input of the waited-for device is bound and ends the
    // capture. True when the input was taken, so it does nothing else.
    bool Offer(Device device, int code);

    // Grows with every change, so readers rebuild only when it moves.
    unsigned version() const { return version_; }

    // The stored form of one action's row: "up,w|right trigger,dpad up".
    std::string Row(Action action) const;

private:
    using Slots = std::array<int, kSlots>;
    struct Entry {
        Slots keys;
        Slots pad;
    };
    Slots& slots(Action action, Device device);
    const Slots& slots(Action action, Device device) const;
    void Store(Action action);
    void FillDefaults();

    std::array<Entry, kActionCount> table_{};
    std::optional<Capture> capture_;
    unsigned version_ = 0;
};

} // namespace frontend
