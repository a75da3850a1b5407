/*
 * Passes control values on to the driver controls and the key states only where they differ from
 * the last call's, so a value set elsewhere stands until its control changes. The first call
 * writes everything, since nothing has been sent yet.
 */
#include "render/ControlBridge.h"

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"
#include "track/DriverControls.h"

namespace render {
namespace {

using Driver = track::DriverControls;

struct Pedal {
    Control control;
    Driver::Control driver;
};
constexpr Pedal kPedals[] = {
    {Control::Throttle, Driver::Control::Throttle},
    {Control::Brake, Driver::Control::Brake},
    {Control::Handbrake, Driver::Control::Handbrake},
    {Control::Nitro, Driver::Control::Nitro},
};

} // namespace

void ControlBridge::Apply(engine::Engine& engine, const ControlState& state) {
    Driver& driver = engine.GetService<Driver>();
    for (const Pedal& p : kPedals)
        if (first_ || state.value(p.control) != written_.value(p.control))
            driver.Set(p.driver, state.value(p.control));
    if (first_ || state.steer() != written_.steer()) driver.Set(Driver::Control::Steer, state.steer());

    auto key = [&](engine::KeyCode code, bool now, bool before) {
        if (first_ || now != before) engine::Input::SetKey(code, now);
    };
    key(engine::KeyCode::Return, state.down(Control::Confirm), written_.down(Control::Confirm));
    // Two controls share Escape, so they are joined before comparing: letting go of Back while
    // Pause is held keeps the key down.
    key(engine::KeyCode::Escape, state.down(Control::Pause) || state.down(Control::Back),
        written_.down(Control::Pause) || written_.down(Control::Back));
    written_ = state;
    first_ = false;
}

} // namespace render
