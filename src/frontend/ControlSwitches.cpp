/*
 * Runs two pause panel components that switch sound, steering scheme and graphics quality. On
 * enabling, each reads stored settings into its fields and sets its picture to match; the toggles
 * then work from i instead of reading the store again. Applying a scheme or a quality level is
 * left to shared helpers, which are handed the objects to update.
 */
#include "frontend/ControlSwitches.h"

#include "frontend/QualityChoice.h"
#include "engine/ui/InterfaceSounds.h"

#include "engine/ui/Image.h"
#include "state/StoredKeys.h"

namespace frontend {

using engine::At;
using engine::ui::InterfaceSounds;

namespace {
// Ticks: 0 beside the wheel choice, 1 beside the buttons choice.
void Ticks(const std::vector<engine::Ref<engine::GameObject>>& tick, bool wheel) {
    // The index flips with the choice: for the wheel, tick 1 is hidden and tick 0 shown; for the
    // buttons, the reverse.
    engine::At(tick, wheel ? 1 : 0, "steering ticks")->SetActive(false);
    engine::At(tick, wheel ? 0 : 1, "steering ticks")->SetActive(true);
}
} // namespace

const engine::TypeInfo<controlswitch> controlswitch::type{
    "controlswitch",
    engine::Fields{{"controls", &controlswitch::controls},
                   {"changeimage", &controlswitch::changeimage},
                   {"controlbtn", &controlswitch::controlbtn},
                   {"tick", &controlswitch::tick},
                   {"hower", &controlswitch::hower},
                   {"i", &controlswitch::i},
                   {"k", &controlswitch::k}},
    engine::Operations{{"Switch", &controlswitch::Switch},
                       {"Switch1", &controlswitch::Switch1},
                       {"LeftRight", &controlswitch::LeftRight},
                       {"Streeing", &controlswitch::Streeing},
                       {"GraphicQuality", &controlswitch::GraphicQuality}}};

void controlswitch::OnEnable() {
    const bool on = state::Get(state::keys::Sound) == 1;
    // i runs opposite to the stored setting: stored 1 means on and gives i = 0, and a stored value
    // other than 1 counts as off. It is also the index of the picture shown.
    i = on ? 0 : 1;
    controls->sprite = engine::At(changeimage, on ? 0 : 1, "controlswitch.changeimage");
    k = frontend::ShownQuality();
    frontend::Highlight(hower, k);
}

// Sound on when i is 1, off when it is 0; the volume follows when the level resumes.
void controlswitch::Toggle(bool store) {
    // i is a field that content can set, so a value other than 0 or 1 makes the toggle do nothing.
    if (i != 0 && i != 1) return;
    const bool turnOn = i == 1;
    controls->sprite = engine::At(changeimage, turnOn ? 0 : 1, "controlswitch.changeimage");
    if (store) state::Set(state::keys::Sound, turnOn ? 1 : 0);
    // Flipped last, ready for the next press: from i = 1 the sound picture 0 is shown, 1 is stored
    // if asked, and i becomes 0.
    i = turnOn ? 0 : 1;
}

// Changes only the picture and i, so the next OnEnable goes back to the stored setting; Switch1
// also writes the setting.
void controlswitch::Switch() { Toggle(false); }
void controlswitch::Switch1() { Toggle(true); }

void controlswitch::LeftRight() {
    frontend::ApplyScheme(controlbtn, false);
    Ticks(tick, false);
    InterfaceSounds::Click();
}

void controlswitch::Streeing() {
    frontend::ApplyScheme(controlbtn, true);
    Ticks(tick, true);
    InterfaceSounds::Click();
}

void controlswitch::GraphicQuality(int level) { frontend::SelectQuality(hower, level); }

const engine::TypeInfo<controlswitch1> controlswitch1::type{
    "controlswitch1",
    engine::Fields{{"controls", &controlswitch1::controls},
                   {"changeimage", &controlswitch1::changeimage},
                   {"controlbtn", &controlswitch1::controlbtn},
                   {"tick", &controlswitch1::tick},
                   {"i", &controlswitch1::i}},
    engine::Operations{{"Switch", &controlswitch1::Switch},
                       {"LeftRight", &controlswitch1::LeftRight},
                       {"Streeing", &controlswitch1::Streeing}}};

void controlswitch1::OnEnable() {
    // Here i follows the setting directly, unlike in controlswitch: 1 is the wheel, and a stored
    // value other than 1 counts as the buttons.
    i = state::Get(state::keys::carcontrol) == 1 ? 1 : 0;
    controls->sprite = engine::At(changeimage, i, "controlswitch1.changeimage");
}

// Moves to the scheme not in use. From i = 0 the wheel is applied, picture 1 and tick 0 are shown,
// and i becomes 1; the next press undoes all of it. Other values of i are ignored.
void controlswitch1::Switch() {
    if (i != 0 && i != 1) return;
    const bool wheel = i == 0;
    frontend::ApplyScheme(controlbtn, wheel);
    controls->sprite = engine::At(changeimage, wheel ? 1 : 0, "controlswitch1.changeimage");
    Ticks(tick, wheel);
    i = wheel ? 1 : 0;
}

void controlswitch1::LeftRight() {
    frontend::ApplyScheme(controlbtn, false);
    InterfaceSounds::Click();
}

void controlswitch1::Streeing() {
    frontend::ApplyScheme(controlbtn, true);
    InterfaceSounds::Click();
}

} // namespace frontend
