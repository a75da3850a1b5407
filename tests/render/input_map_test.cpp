/*
 * Feeds SDL scancodes, pad buttons and raw axis values to an InputMapper and reads the result back
 * from its state as held amounts from 0 to 1, a signed steer value and once-per-press flags. The
 * table-driven tests give each row its own mapper, so one row's held inputs can't leak into the
 * next, while the steering and press tests keep one mapper because the order of events is what
 * they check. Later tests swap in a ControlBindings table through Use before sending events, and
 * check the lookups that translate SDL codes to engine keys and pad inputs in both directions.
 */
#include "render/InputMap.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using render::Control;
using render::InputMapper;

struct Case {
    const char* what;
    // A callable rather than one key code, because some rows need several events in a fixed order.
    std::function<void(InputMapper&)> events;
    Control control;
    // Expected amount after the last event: 0 is released, 1 fully held, and analog inputs may
    // land between.
    float held;
};

TEST(InputMap, EveryDeviceEndsInTheSameOnScreenControls) {
    // The axis rows agree with a dead zone of about 4915 (0.15 of 32767) and a rescaled remainder:
    // (18840 - 4915) / (32767 - 4915) = 0.5, while 4000 falls inside it and gives 0. Changing the
    // dead zone or the scaling moves these numbers.
    const Case cases[] = {
        {"W accelerates", [](InputMapper& m) { m.Key(SDL_SCANCODE_W, true); }, Control::Throttle, 1},
        {"Up accelerates", [](InputMapper& m) { m.Key(SDL_SCANCODE_UP, true); }, Control::Throttle, 1},
        {"S brakes", [](InputMapper& m) { m.Key(SDL_SCANCODE_S, true); }, Control::Brake, 1},
        {"Down brakes", [](InputMapper& m) { m.Key(SDL_SCANCODE_DOWN, true); }, Control::Brake, 1},
        {"A steers left", [](InputMapper& m) { m.Key(SDL_SCANCODE_A, true); }, Control::SteerLeft, 1},
        {"Right steers right", [](InputMapper& m) { m.Key(SDL_SCANCODE_RIGHT, true); }, Control::SteerRight,
         1},
        {"Space is the handbrake", [](InputMapper& m) { m.Key(SDL_SCANCODE_SPACE, true); },
         Control::Handbrake, 1},
        {"either Shift is nitro", [](InputMapper& m) { m.Key(SDL_SCANCODE_RSHIFT, true); }, Control::Nitro,
         1},
        {"Esc pauses", [](InputMapper& m) { m.Key(SDL_SCANCODE_ESCAPE, true); }, Control::Pause, 1},
        {"Enter confirms", [](InputMapper& m) { m.Key(SDL_SCANCODE_RETURN, true); }, Control::Confirm, 1},
        {"key released", [](InputMapper& m) { m.Key(SDL_SCANCODE_W, true), m.Key(SDL_SCANCODE_W, false); },
         Control::Throttle, 0},
        {"right trigger half way", [](InputMapper& m) { m.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 18840); },
         Control::Throttle, 0.5f},
        {"left trigger full", [](InputMapper& m) { m.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767); },
         Control::Brake, 1},
        {"stick left full", [](InputMapper& m) { m.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768); },
         Control::SteerLeft, 1},
        {"stick inside the dead zone", [](InputMapper& m) { m.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 4000); },
         Control::SteerRight, 0},
        {"stick right does not steer left",
         [](InputMapper& m) { m.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767); }, Control::SteerLeft, 0},
        {"pad A confirms", [](InputMapper& m) { m.PadButton(SDL_CONTROLLER_BUTTON_A, true); },
         Control::Confirm, 1},
        {"pad B goes back", [](InputMapper& m) { m.PadButton(SDL_CONTROLLER_BUTTON_B, true); }, Control::Back,
         1},
        {"pad Start pauses", [](InputMapper& m) { m.PadButton(SDL_CONTROLLER_BUTTON_START, true); },
         Control::Pause, 1},
        {"W and Up, one released: still held",
         [](InputMapper& m) {
             // Up is still down when W lets go, so a release must not simply zero the control; it
             // has to take the other held key into account.
             m.Key(SDL_SCANCODE_W, true), m.Key(SDL_SCANCODE_UP, true), m.Key(SDL_SCANCODE_W, false);
         },
         Control::Throttle, 1},
        {"key and trigger: the stronger wins",
         [](InputMapper& m) {
             m.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000), m.Key(SDL_SCANCODE_W, true);
         },
         Control::Throttle, 1},
        {"trigger stays after the key lets go",
         [](InputMapper& m) {
             // The key lifts Throttle from 0.5 to 1, and its release must bring back the trigger's
             // 0.5 although no new axis event arrives.
             m.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 18840), m.Key(SDL_SCANCODE_W, true),
                 m.Key(SDL_SCANCODE_W, false);
         },
         Control::Throttle, 0.5f},
        {"focus lost releases everything",
         [](InputMapper& m) {
             // Only Throttle is read back here; the stick is deflected too so that ReleaseAll runs
             // with both kinds of input active.
             m.Key(SDL_SCANCODE_W, true), m.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768), m.ReleaseAll();
         },
         Control::Throttle, 0},
        {"an unbound key does nothing", [](InputMapper& m) { m.Key(SDL_SCANCODE_Q, true); },
         Control::Throttle, 0},
    };
    for (const Case& c : cases) {
        InputMapper mapper;
        c.events(mapper);
        // The tolerance absorbs integer axis steps and the rounded expectations in the table.
        EXPECT_NEAR(mapper.state().value(c.control), c.held, 0.02f) << c.what;
    }
}

// Right minus left: 0 - 1 = -1, then 1 - 1 = 0, then 1 - 0 = 1 once left is let go.
TEST(InputMap, SteeringIsTheDifferenceOfTheTwoSteeringControls) {
    InputMapper m;
    m.Key(SDL_SCANCODE_LEFT, true);
    EXPECT_FLOAT_EQ(m.state().steer(), -1);
    m.Key(SDL_SCANCODE_RIGHT, true);
    EXPECT_FLOAT_EQ(m.state().steer(), 0); // both held cancel out, as on the touch buttons
    m.Key(SDL_SCANCODE_LEFT, false);
    EXPECT_FLOAT_EQ(m.state().steer(), 1);
}

TEST(InputMap, PressesAreReportedOnceAndNotByKeyRepeat) {
    InputMapper m;
    m.Key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(m.state().wasPressed(Control::Pause));
    // Ends the frame in which the press counted as new; the key itself stays down, as the checks
    // below show.
    m.EndFrame();
    m.Key(SDL_SCANCODE_ESCAPE, true, /*repeat=*/true);
    EXPECT_FALSE(m.state().wasPressed(Control::Pause));
    EXPECT_TRUE(m.state().down(Control::Pause));
    m.Key(SDL_SCANCODE_ESCAPE, false);
    // A real release in between makes this a new press, even though no EndFrame separates the two
    // events.
    m.Key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(m.state().wasPressed(Control::Pause));
}

TEST(InputMap, KeysKeepTheirEngineNames) {
    // Covers the ends of the letter and digit runs, with 0 apart because SDL numbers it after 9.
    // Keypad Enter shares Return with the main key, and a key without an engine name maps to None.
    const std::pair<SDL_Scancode, engine::KeyCode> cases[] = {
        {SDL_SCANCODE_A, engine::KeyCode::A},
        {SDL_SCANCODE_Z, engine::KeyCode::Z},
        {SDL_SCANCODE_1, engine::KeyCode::Alpha1},
        {SDL_SCANCODE_9, engine::KeyCode::Alpha9},
        {SDL_SCANCODE_0, engine::KeyCode::Alpha0},
        {SDL_SCANCODE_F11, engine::KeyCode::F11},
        {SDL_SCANCODE_KP_ENTER, engine::KeyCode::Return},
        {SDL_SCANCODE_LEFT, engine::KeyCode::LeftArrow},
        {SDL_SCANCODE_ESCAPE, engine::KeyCode::Escape},
        {SDL_SCANCODE_CAPSLOCK, engine::KeyCode::None},
    };
    for (const auto& [scancode, key] : cases)
        EXPECT_EQ(render::KeyCodeOf(scancode), key) << scancode;
}

} // namespace

namespace {

using frontend::Action;
using frontend::ControlBindings;
using frontend::Device;
using frontend::PadInput;

TEST(InputMap, FollowsTheRebindingTable) {
    ControlBindings table;
    table.Bind(Action::Throttle, Device::Keyboard, 0, static_cast<int>(engine::KeyCode::I));
    // The second slot has to go as well, or Up would still accelerate and the "old keys" row would
    // fail.
    table.Clear(Action::Throttle, Device::Keyboard, 1);
    // Pad A now serves two actions: Confirm keeps it, so one button press must raise both
    // controls.
    table.Bind(Action::Throttle, Device::Controller, 0, static_cast<int>(PadInput::A));
    table.Bind(Action::SteerLeft, Device::Controller, 0, static_cast<int>(PadInput::RightStickLeft));
    InputMapper m;
    m.Key(SDL_SCANCODE_W, true); // held across the change: let go, not stuck
    // With W gone from the table, its later key-up has no binding to lead back to Throttle, so the
    // switch itself must drop what is held.
    m.Use(table);
    EXPECT_EQ(m.state().value(Control::Throttle), 0);

    struct Case {
        const char* what;
        std::function<void(InputMapper&)> events;
        Control control;
        float held;
    };
    // The part-way stick follows the same scaling as the triggers: (16384 - 4915) / (32767 - 4915)
    // is about 0.41.
    const Case cases[] = {
        {"the new key", [](InputMapper& x) { x.Key(SDL_SCANCODE_I, true); }, Control::Throttle, 1},
        {"the old keys no longer",
         [](InputMapper& x) { x.Key(SDL_SCANCODE_UP, true), x.Key(SDL_SCANCODE_W, true); }, Control::Throttle,
         0},
        {"the new pad button", [](InputMapper& x) { x.PadButton(SDL_CONTROLLER_BUTTON_A, true); },
         Control::Throttle, 1},
        {"A still confirms as well", [](InputMapper& x) { x.PadButton(SDL_CONTROLLER_BUTTON_A, true); },
         Control::Confirm, 1},
        {"the trigger is free now",
         [](InputMapper& x) { x.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767); }, Control::Throttle, 0},
        {"the right stick steers part way",
         [](InputMapper& x) { x.PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, -16384); }, Control::SteerLeft, 0.41f},
        {"the left stick no longer", [](InputMapper& x) { x.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768); },
         Control::SteerLeft, 0},
    };
    for (const Case& c : cases) {
        InputMapper fresh;
        // The table goes in before any event, so each row sees only the new bindings.
        fresh.Use(table);
        c.events(fresh);
        EXPECT_NEAR(fresh.state().value(c.control), c.held, 0.02f) << c.what;
    }
}

TEST(InputMap, PadInputsTravelBothWays) {
    // Walks the enum by number, so an input added before Count is covered without touching this
    // test.
    for (int i = 0; i < static_cast<int>(PadInput::Count); ++i) {
        const auto input = static_cast<PadInput>(i);
        const render::PadSource from = render::PadSourceOf(input);
        // An axis code alone can't tell the two directions apart, so the sign of the value selects
        // the half; 30000 is far enough from rest to name an input.
        const auto back =
            from.source == render::Source::PadButton
                ? render::PadInputOfButton(from.code)
                : render::PadInputOfAxis(from.code,
                                         from.source == render::Source::PadAxisPositive ? 30000 : -30000);
        EXPECT_EQ(back, input) << frontend::InputName(Device::Controller, i);
    }
    // 9000 lies beyond the dead zone yet still names nothing: naming an input takes a firmer push
    // than moving a control.
    EXPECT_FALSE(render::PadInputOfAxis(SDL_CONTROLLER_AXIS_LEFTX, 9000))
        << "a stick near rest names nothing";
    // SDL's MAX is one past the last real button, so the lookup must come back empty.
    EXPECT_FALSE(render::PadInputOfButton(SDL_CONTROLLER_BUTTON_MAX));
}

} // namespace
