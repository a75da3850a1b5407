// The key and controller bindings: binding a slot, conflicts within a group of actions, the
// controls page's wait for the next input, reset, and the rows kept in the settings store.
#include "frontend/ControlBindings.h"
#include "testkit/EngineFixture.h"

#include "engine/ui/KeyCode.h"

#include <functional>
#include <optional>

namespace {

using frontend::Action;
using frontend::ControlBindings;
using frontend::Device;
using frontend::PadInput;
using Key = engine::KeyCode;

// Bindings take plain numbers, which mean nothing without their device: the number of the pad's X
// is also that of the keyboard's B, as one case below uses.
int K(Key key) { return static_cast<int>(key); }
int P(PadInput input) { return static_cast<int>(input); }

class BindingsTest : public testkit::EngineTest {
protected:
    ControlBindings& bindings() { return engine->GetService<ControlBindings>(); }
};

// Each case starts from the defaults, runs its action on the table, and then checks one slot three
// ways: the input it holds, the conflict it reports, and whether a new table reads the same rows
// from the store.
TEST_F(BindingsTest, RebindingTable) {
    struct Case {
        const char* what;
        std::function<void(ControlBindings&)> act;
        Action action;
        Device device;
        int slot;
        const char* bound; // the slot's input by its stored name
        std::optional<Action> conflict;
    };
    const Case cases[] = {
        {"a free key", [](ControlBindings& b) { b.Bind(Action::Throttle, Device::Keyboard, 1, K(Key::I)); },
         Action::Throttle, Device::Keyboard, 1, "i", std::nullopt},
        {"a key another driving action has",
         [](ControlBindings& b) { b.Bind(Action::Throttle, Device::Keyboard, 0, K(Key::S)); },
         Action::Throttle, Device::Keyboard, 0, "s", Action::Brake},
        {"the handbrake's key on a menu action is no conflict",
         [](ControlBindings& b) { b.Bind(Action::Confirm, Device::Keyboard, 1, K(Key::Space)); },
         Action::Confirm, Device::Keyboard, 1, "space", std::nullopt},
        {"a pad button another driving action has",
         [](ControlBindings& b) { b.Bind(Action::Nitro, Device::Controller, 1, P(PadInput::X)); },
         Action::Nitro, Device::Controller, 1, "x", Action::Handbrake},
        {"a key is no conflict with the same number on the pad",
         [](ControlBindings& b) { b.Bind(Action::Nitro, Device::Keyboard, 1, P(PadInput::X)); },
         Action::Nitro, Device::Keyboard, 1, "b", std::nullopt},
        {"a stick direction on steering",
         [](ControlBindings& b) {
             b.Bind(Action::SteerLeft, Device::Controller, 1, P(PadInput::RightStickLeft));
         },
         Action::SteerLeft, Device::Controller, 1, "right stick left", std::nullopt},
        {"capture takes the next input of its device only",
         [](ControlBindings& b) {
             // The W key is turned away and the capture goes on waiting; the shoulder button is
             // taken, fills the slot and ends the capture.
             b.BeginCapture(Action::Handbrake, Device::Controller, 1);
             EXPECT_FALSE(b.Offer(Device::Keyboard, K(Key::W)));
             EXPECT_TRUE(b.Offer(Device::Controller, P(PadInput::LeftShoulder)));
             EXPECT_FALSE(b.capture());
         },
         Action::Handbrake, Device::Controller, 1, "left shoulder", std::nullopt},
        {"Escape gives the capture up",
         [](ControlBindings& b) {
             // Offer answers true although nothing gets bound, because the capture used the key
             // up. The slot keeps its default, the up arrow.
             b.BeginCapture(Action::Throttle, Device::Keyboard, 0);
             EXPECT_TRUE(b.Offer(Device::Keyboard, K(Key::Escape)));
             EXPECT_FALSE(b.capture());
         },
         Action::Throttle, Device::Keyboard, 0, "up", std::nullopt},
        {"Delete empties the waiting slot, on either device",
         [](ControlBindings& b) {
             // The capture waits for the controller, yet Delete from the keyboard is accepted. It
             // is the exception to the rule that only the waiting device is heard.
             b.BeginCapture(Action::Throttle, Device::Controller, 0);
             EXPECT_TRUE(b.Offer(Device::Keyboard, K(Key::Delete)));
         },
         Action::Throttle, Device::Controller, 0, "none", std::nullopt},
        {"nothing waits: an input is not taken",
         [](ControlBindings& b) { EXPECT_FALSE(b.Offer(Device::Keyboard, K(Key::Q))); }, Action::Throttle,
         Device::Keyboard, 0, "up", std::nullopt},
        {"reset brings every default back",
         [](ControlBindings& b) {
             // Two kinds of change are undone here: S on Throttle, which clashes with Brake, and
             // an emptied pad slot on Pause.
             b.Bind(Action::Throttle, Device::Keyboard, 0, K(Key::S));
             b.Clear(Action::Pause, Device::Controller, 0);
             b.ResetToDefaults();
             EXPECT_FALSE(b.HasConflicts());
             EXPECT_EQ(b.code(Action::Pause, Device::Controller, 0), P(PadInput::Start));
         },
         Action::Throttle, Device::Keyboard, 0, "up", std::nullopt},
    };
    for (const Case& c : cases) {
        // Bindings are stored as soon as they change, so the last case's rows must go before Load,
        // which then finds nothing and takes the defaults.
        store->DeleteAll();
        bindings().Load();
        c.act(bindings());
        EXPECT_STREQ(frontend::InputName(c.device, bindings().code(c.action, c.device, c.slot)), c.bound)
            << c.what;
        // A taken input is bound all the same, and the clash is only reported: Throttle does hold
        // S while ConflictOf names Brake.
        EXPECT_EQ(bindings().ConflictOf(c.action, c.device, c.slot), c.conflict) << c.what;

        // Stored at once and read back the same by a fresh table (the next start of the game).
        ControlBindings again(*engine);
        // All actions are compared and not just the one bound, so a change that spoils another
        // action's row shows up too.
        for (std::size_t a = 0; a < frontend::kActionCount; ++a)
            EXPECT_EQ(again.Row(static_cast<Action>(a)), bindings().Row(static_cast<Action>(a))) << c.what;
    }
}

TEST_F(BindingsTest, StoredRowsAreReadableTextAndBadOnesFallBackToTheDefaults) {
    // A row holds the two keyboard slots, a bar, and the two controller slots, with an empty slot
    // written as none.
    bindings().Bind(Action::Nitro, Device::Controller, 1, P(PadInput::RightTrigger));
    EXPECT_EQ(store->GetString("ControlsNitro"), "left shift,right shift|right shoulder,right trigger");

    const std::pair<const char*, const char*> rows[] = {
        {"w,none|a,b", "w,none|a,b"},
        {"", "left shift,right shift|right shoulder,none"},              // absent: the defaults
        {"w|a,b", "left shift,right shift|right shoulder,none"},         // one key slot missing
        {"w,none|a,flux", "left shift,right shift|right shoulder,none"}, // no such pad input
        {"w,none", "left shift,right shift|right shoulder,none"},        // no controller half
    };
    // A row is taken whole or not at all: with "w,none|a,flux" the valid w is dropped together
    // with the unknown pad input, and both halves return to their defaults.
    for (const auto& [stored, read] : rows) {
        store->SetString("ControlsNitro", stored);
        ControlBindings table(*engine);
        EXPECT_EQ(table.Row(Action::Nitro), read) << stored;
    }
}

TEST_F(BindingsTest, OutOfRangeSlotsAndCodesAreRefused) {
    EXPECT_THROW(bindings().Bind(Action::Throttle, Device::Keyboard, 2, K(Key::W)), std::out_of_range);
    // Slots run from 0 to 1, and Count is one past the last pad input, so these are the nearest
    // values outside the ranges.
    EXPECT_THROW(bindings().Bind(Action::Throttle, Device::Controller, 0, P(PadInput::Count)),
                 std::out_of_range);
    EXPECT_THROW(bindings().BeginCapture(Action::Throttle, Device::Keyboard, -1), std::out_of_range);
    // The refused calls changed nothing: the slot still has its default key.
    EXPECT_EQ(bindings().code(Action::Throttle, Device::Keyboard, 0), K(Key::UpArrow));
}

} // namespace
