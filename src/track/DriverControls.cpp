/*
 * Keeps one normalised set of driving controls between the devices that write it and the vehicle
 * code that reads it. Device values are clamped into range, while named values from automation are
 * checked first and then stored through the same setter. Readers take the state whole or through
 * named axes, which are resolved to an enum once and then read without comparing text.
 */
#include "track/DriverControls.h"

#include <algorithm>
#include <string>

namespace track {
namespace {

// Shared by the whole process, unlike the control state, which belongs to one engine's service.
InputPlatform g_platform = InputPlatform::Phone;

float Pedal(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

InputPlatform CurrentInputPlatform() { return g_platform; }
void SetInputPlatform(InputPlatform platform) { g_platform = platform; }

std::optional<InputPlatform> ParseInputPlatform(std::string_view name) {
    if (name == "phone") return InputPlatform::Phone;
    if (name == "desktop") return InputPlatform::Desktop;
    return std::nullopt;
}

void DriverControls::Set(Control control, float value) {
    // NaN is the one value unequal to itself. std::clamp would let it through, because both of its
    // comparisons come out false.
    if (!(value == value)) value = 0; // NaN from a broken device reads as rest
    switch (control) {
    case Control::Throttle:
        state_.throttle = Pedal(value);
        break;
    case Control::Brake:
        state_.brake = Pedal(value);
        break;
    case Control::Handbrake:
        state_.handbrake = Pedal(value);
        break;
    case Control::Nitro:
        state_.nitro = value > 0.5f;
        break;
    case Control::Steer:
        state_.steer = std::clamp(value, -1.0f, 1.0f);
        break;
    }
}

// Each check throws before anything is stored, so a rejected value leaves the control as it was.
void DriverControls::Set(std::string_view control, const engine::Value& value) {
    struct Named {
        std::string_view name;
        Control control;
        float min, max;
    };
    static constexpr Named kControls[] = {{"throttle", Control::Throttle, 0, 1},
                                          {"brake", Control::Brake, 0, 1},
                                          {"handbrake", Control::Handbrake, 0, 1},
                                          {"nitro", Control::Nitro, 0, 1},
                                          {"steer", Control::Steer, -1, 1}};
    for (const Named& c : kControls) {
        if (c.name != control) continue;
        const std::string name(c.name);
        // A boolean does not count as a number, so it has to be taken before the number test. For
        // the other controls true and false are refused.
        if (c.control == Control::Nitro && value.is_boolean()) {
            Set(c.control, value.get<bool>() ? 1.0f : 0.0f);
            return;
        }
        if (!value.is_number())
            throw engine::BadValue(name + " takes a number" +
                                   (c.control == Control::Nitro ? " or true/false" : ""));
        // The range is tested on the double, before narrowing: 1.00000001 is refused although it
        // would round to 1 as a float. NaN passes both comparisons and is then stored as rest.
        const double v = value.get<double>();
        if (v < c.min || v > c.max)
            throw engine::BadValue(name + " takes a value from " + std::to_string(static_cast<int>(c.min)) +
                                   " to " + std::to_string(static_cast<int>(c.max)));
        Set(c.control, static_cast<float>(v));
        return;
    }
    throw engine::BadValue("unknown control '" + std::string(control) +
                           "' (throttle, brake, handbrake, nitro or steer)");
}

// Names match exactly, including case, so "horizontal" gives None, which reads as 0.
DriverControls::Axis DriverControls::FindAxis(std::string_view name) {
    if (name == "Horizontal") return Axis::Horizontal;
    if (name == "Vertical") return Axis::Vertical;
    if (name == "Accelerator") return Axis::Accelerator;
    if (name == "Brake") return Axis::Brake;
    if (name == "Handbrake") return Axis::Handbrake;
    return Axis::None;
}

float DriverControls::Read(Axis axis) const {
    switch (axis) {
    case Axis::Horizontal:
        return state_.steer;
    case Axis::Vertical:
        // With the accelerator at 1 and the brake at 0.25 this gives 0.75; both held fully cancel
        // out to 0.
        return state_.throttle - state_.brake;
    case Axis::Accelerator:
        return state_.throttle;
    case Axis::Brake:
        return state_.brake;
    case Axis::Handbrake:
        return state_.handbrake;
    case Axis::None:
        break;
    }
    return 0;
}

} // namespace track
