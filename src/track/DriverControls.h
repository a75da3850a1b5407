#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Value.h"

#include <optional>
#include <string_view>

namespace track {

// Which device rules the vehicle input follows. Phone (the default) is the game's own: the
// on-screen pedals, handbrake, nitro and steering. Desktop reads named input axes, lets the brake
// pedal reverse when `continuousForwardAndReverse` is set and offers a reset key.
enum class InputPlatform { Phone, Desktop };
InputPlatform CurrentInputPlatform();
void SetInputPlatform(InputPlatform platform);
// "phone" or "desktop"; nothing for any other text.
std::optional<InputPlatform> ParseInputPlatform(std::string_view name);

// The player's driving controls in one place: how far the accelerator, brake and handbrake are
// held, whether nitro is held, and where the steering stands. Every device writes here: the
// windowed front end maps keyboard, gamepad and mouse onto it, and the automation driver's
// `input` sets it. The vehicle input reads it at the start of every physics step and frame and,
// on the phone platform, turns each change into the same operation the on-screen control calls
// (press and release of a pedal with the travel it is held at, nitro down and up, the steering
// value), so the game's rules see one input model whichever device drives. One per engine:
// engine.GetService<DriverControls>().
class DriverControls final : public engine::Service {
public:
    enum class Control { Throttle, Brake, Handbrake, Nitro, Steer };

    struct State {
        float throttle = 0;  // 0..1
        float brake = 0;     // 0..1
        float handbrake = 0; // 0..1
        float steer = 0;     // -1 full left .. 1 full right
        bool nitro = false;
        bool operator==(const State&) const = default;
    };

    explicit DriverControls(engine::Engine& /*engine*/) {}

    const State& state() const { return state_; }

    // Device writers: values are clamped into their ranges. Nitro is a button: above 0.5 it is
    // held.
    void Set(Control control, float value);
    // Everything released and centred (the window lost focus, a pad went away).
    void ReleaseAll() { state_ = State{}; }

    // The automation form: a control by its name ("throttle", "brake", "handbrake", "nitro",
    // "steer") and a value, checked rather than clamped. Throws engine::BadValue naming the
    // control and what it accepts.
    void Set(std::string_view control, const engine::Value& value);

    // The engine's named input axes that the desktop platform reads, by name:
    // "Horizontal" (steer), "Vertical" (accelerator minus brake), "Accelerator", "Brake",
    // "Handbrake". Resolved once; an unknown name reads as an axis at rest.
    enum class Axis { None, Horizontal, Vertical, Accelerator, Brake, Handbrake };
    static Axis FindAxis(std::string_view name);
    float Read(Axis axis) const;

private:
    State state_;
};

} // namespace track
