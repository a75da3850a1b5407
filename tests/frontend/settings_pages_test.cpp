// The settings panel's desktop pages in the generated menu: rebinding on the controls page and
// the display and sound choices, each shown and stored as the player makes it.
#include "MenuFixture.h"

#include "engine/ui/Text.h"
#include "frontend/ControlBindings.h"
#include "frontend/ControlsPage.h"

namespace menu_test {
namespace {

// Both prefixes end in a slash so that a row's relative path can be appended as it stands; the
// page object itself is looked up without the slash.
const std::string kControls = "/Canvas/ControlsPage/";
const std::string kOptions = "/Canvas/OptionsPage/";

// Reads the Text on the object itself and does not look in its children, so callers name the Label
// child of a slot or toggle.
std::string TextOf(engine::GameObject& object) { return object.GetComponent<engine::ui::Text>()->text; }

// Follows one slot through waiting, rebound and reset. Labels are read after a Step, so the page
// has had a frame to show the change, while the store is compared as one string per action.
TEST_F(MenuTest, ControlsPageRebindsShowsTheConflictAndResets) {
    OpenMenu();
    Click("/Canvas/MainPanel/SettingsButton");
    Click("/Canvas/SettingsPanel/DesktopPages/ControlsButton");
    ASSERT_TRUE(Shown("/Canvas/ControlsPage"));
    EXPECT_EQ(TextOf(Find(kControls + "RowThrottle/Slot0/Label")), "UP");
    EXPECT_EQ(TextOf(Find(kControls + "RowNitro/Slot2/Label")), "R SHOULDER");

    Click(kControls + "RowThrottle/Slot0");
    Step();
    EXPECT_EQ(TextOf(Find(kControls + "RowThrottle/Slot0/Label")), "...");
    // The prompt uses the action's shown name: the row called Throttle appears to the player as
    // ACCELERATE.
    EXPECT_NE(TextOf(Find(kControls + "Prompt")).find("ACCELERATE"), std::string::npos);
    // The key name goes straight to the page in place of a real key press. Brake already uses s,
    // so one press makes both rows name each other as the conflict.
    Find("/Canvas/ControlsPage").GetComponent<frontend::ControlsPage>()->Press("s");
    Step();
    EXPECT_EQ(TextOf(Find(kControls + "RowThrottle/Slot0/Label")), "! S");
    EXPECT_EQ(TextOf(Find(kControls + "RowThrottle/Conflict")), "ALSO BRAKE");
    EXPECT_EQ(TextOf(Find(kControls + "RowBrake/Conflict")), "ALSO ACCELERATE");
    // Slot 0 is the first entry, so only "up" gives way to "s"; "w" and the two entries after the
    // bar stay as they were.
    EXPECT_EQ(store->GetString("ControlsThrottle"), "s,w|right trigger,dpad up");

    Click(kControls + "Reset");
    Step();
    EXPECT_EQ(TextOf(Find(kControls + "RowThrottle/Slot0/Label")), "UP");
    EXPECT_EQ(TextOf(Find(kControls + "RowBrake/Conflict")), "");
    // Reset leaves the default binding written out under the key, not an empty entry.
    EXPECT_EQ(store->GetString("ControlsThrottle"), "up,w|right trigger,dpad up");

    // Leaving the page while a slot waits gives the wait up: the next key in play drives.
    Click(kControls + "RowPause/Slot1");
    Click(kControls + "Back");
    EXPECT_FALSE(Shown("/Canvas/ControlsPage"));
    EXPECT_FALSE(engine->GetService<frontend::ControlBindings>().capture());
}

TEST_F(MenuTest, DisplayAndSoundPageStoresEachChoice) {
    OpenMenu();
    Click("/Canvas/MainPanel/SettingsButton");
    Click("/Canvas/SettingsPanel/DesktopPages/DisplayButton");
    ASSERT_TRUE(Shown("/Canvas/OptionsPage"));
    struct Case {
        const char* button;
        int presses;
        const char* key;
        double stored;
        const char* shows;
    };
    // The rows run in order on one open page, and each starts from what the row before it left.
    // Resolution shows this: one press of More gives 1366, then the first Less steps back to the
    // starting size and the second wraps round to 3840. Moving or removing a row therefore changes
    // what later rows of the same setting must expect.
    const Case cases[] = {
        {"Mode/More", 1, "DisplayMode", 1, "BORDERLESS FULL SCREEN"},
        {"Mode/More", 2, "DisplayMode", 0, "WINDOW"}, // round to the first again
        {"Mode/Less", 1, "DisplayMode", 2, "FULL SCREEN"},
        {"Resolution/More", 1, "ResolutionWidth", 1366, "1366 x 768"},
        {"Resolution/Less", 2, "ResolutionWidth", 3840, "3840 x 2160"},
        {"Vsync/Value", 1, "Vsync", 0, "OFF"},
        {"Scale/More", 5, "InterfaceScale", 1.25, "125%"}, // held at the largest
        {"Scale/Less", 6, "InterfaceScale", 0.75, "75%"},
        {"Master/Less", 3, "MasterVolume", 0.7, "70%"},
        {"Music/Less", 12, "MusicVolume", 0, "0%"},
        {"Effects/More", 1, "SoundVolume", 1, "100%"},
        {"Palette/Value", 1, "ColourPalette", 1, "COLOUR-BLIND SAFE"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.presses; ++i)
            Click(kOptions + c.button);
        // The row name is the part before the slash: "Mode/More" gives "Mode", whose text is then
        // read from "Mode/Value".
        const std::string row = std::string(c.button).substr(0, std::string(c.button).find('/'));
        // On a toggle row the value is itself the button, so its text sits one level lower, at
        // "Vsync/Value/Label".
        const bool toggle = std::string(c.button).ends_with("/Value");
        EXPECT_EQ(TextOf(Find(kOptions + row + (toggle ? "/Value/Label" : "/Value"))), c.shows) << c.button;
        // Volumes and the scale are stored as floats, the rest as integers.
        const double stored = store->GetFloat(c.key, -1) >= 0 ? store->GetFloat(c.key) : store->GetInt(c.key);
        // The default of -1 marks a key that holds no float, and a muted volume of 0 still counts
        // as one. The tolerance is needed because 0.7 held as a float is about 0.69999999.
        EXPECT_NEAR(stored, c.stored, 1e-4) << c.button;
    }
}

} // namespace
} // namespace menu_test
