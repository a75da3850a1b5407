/*
 * Builds two pages that start hidden, as node trees under the canvas, and the buttons that show
 * them. Clicks are data: a button carries a JSON list of bindings, each with an object path, a
 * method and its arguments. Each page also gets a component that is handed the paths of the texts
 * on its rows. Those paths are strings joined from the same names as the nodes, so renaming a node
 * means changing its path too.
 */
#pragma once

#include "Ui.h"

#include "frontend/ControlBindings.h"

#include <string>

// The settings panel's desktop pages: controls (rebinding every action for keyboard and game
// controller) and display and sound. Both open over the settings panel and go back to it.
namespace levelgen::settings {

// A std::string, because kCanvas + kControlsPage needs one string operand for + to join them.
inline const std::string kCanvas = "Canvas/";
inline const char* const kControlsPage = "ControlsPage";
inline const char* const kOptionsPage = "OptionsPage";
// The path has no canvas prefix: the sounds sit outside the pages, so hiding a page in the same
// click leaves them alone.
inline const char* const kSounds = "ButtonSounds";

// Only builds the binding; it goes into a button's click list. Nothing else is hidden on opening,
// so going back takes just the one SetActive(false).
inline J Open(const std::string& page, bool on) {
    return Bind(kCanvas + page, "GameObject.SetActive", J::array({on}));
}

// The settings panel's buttons that open the pages (hooked into the panel by the menu).
inline Node PageButtons() {
    Node row = Group("DesktopPages", kCentre, {1200, 120}, {0, -340});
    row.Child(Tap("ControlsButton", "button_blue", "CONTROLS", kCentre, {460, 110}, {-260, 0},
                  J::array({Open(kControlsPage, true), Bind(kSounds, "ButtonSounds.PlayOneShotClip")})));
    row.Child(Tap("DisplayButton", "button_blue", "DISPLAY & SOUND", kCentre, {460, 110}, {260, 0},
                  J::array({Open(kOptionsPage, true), Bind(kSounds, "ButtonSounds.PlayOneShotClip")})));
    return row;
}

// Carries the same two bindings as the page's BACK button, so a change to one belongs in the
// other.
inline Node Close(const std::string& page) {
    return Tap("Close", "close", "", kTopRight, {130, 130}, {-110, -110},
               J::array({Open(page, false), Bind(kSounds, "ButtonSounds.BackOneShotClip")}));
}

// Row geometry of the controls table (canvas units from the centre, y up).
inline constexpr float kFirstRow = 330, kRowStep = 58, kSlotWidth = 270;
inline constexpr float kActionX = -700, kConflictX = 800;
// Two keyboard columns, then two controller columns. Centres are 275 apart within a pair and 305
// between pairs; with buttons 270 - 14 = 256 wide that leaves gaps of 19 and 49.
inline constexpr float kSlotX[] = {-340, -65, 240, 515};

// `overPausePanel`: the gameplay scene's copy, opened from the pause panel.
inline Node ControlsPanel(bool overPausePanel = false) {
    const std::string at = kCanvas + kControlsPage + "/";
    Node panel = Picture(kControlsPage, "bg_options", kStretch, {0, 0});
    panel.Active(false);
    panel.Child(Picture("Frame", "panel_frame", kStretch, {-40, -40}));
    panel.Child(Label("Title", "CONTROLS", 72, kTop, {1200, 100}, {0, -80}));
    panel.Child(Label("KeyboardHeader", "KEYBOARD", 40, kCentre, {520, 60},
                      {(kSlotX[0] + kSlotX[1]) / 2, 395}, Colour(0.6f, 0.8f, 1.0f)));
    panel.Child(Label("ControllerHeader", "CONTROLLER", 40, kCentre, {520, 60},
                      {(kSlotX[2] + kSlotX[3]) / 2, 395}, Colour(0.6f, 0.8f, 1.0f)));
    J slots = J::array(), conflicts = J::array();
    // The cast relies on the action values running from 0 to kActionCount - 1 without gaps. Each
    // further action sits 58 units lower, nearer to the prompt and buttons at the bottom.
    for (std::size_t a = 0; a < frontend::kActionCount; ++a) {
        const auto action = static_cast<frontend::Action>(a);
        const std::string row = std::string("Row") + frontend::ActionName(action);
        Node r = Group(row, kCentre, {1840, kRowStep}, {0, kFirstRow - kRowStep * static_cast<float>(a)});
        r.Child(Label("Action", frontend::ActionLabel(action), 36, kCentre, {400, kRowStep}, {kActionX, 0},
                      nullptr, 3));
        for (int column = 0; column < 4; ++column) {
            // Numbers the slots row by row: action 2, column 3 gives 2 * 4 + 3 = 11. slotTexts is
            // filled in the same order, so the number passed to Rebind is also the index of that
            // slot's text.
            const int n = static_cast<int>(a) * 4 + column;
            const std::string name = "Slot" + std::to_string(column);
            Node slot =
                Tap(name, "button_blue", "", kCentre, {kSlotWidth - 14, kRowStep - 8}, {kSlotX[column], 0},
                    J::array({Bind(kCanvas + kControlsPage, "ControlsPage.Rebind", J::array({n}))}));
            // The button has an empty caption; this child holds the text slotTexts points at, a
            // dash until it is filled.
            slot.Child(Label("Label", "-", 30, kStretch, {-12, 0}));
            r.Child(slot);
            slots.push_back(at + row + "/" + name + "/Label");
        }
        r.Child(Label("Conflict", "", 30, kCentre, {300, kRowStep}, {kConflictX, 0}, nullptr, 3));
        conflicts.push_back(at + row + "/Conflict");
        panel.Child(r);
    }
    panel.Child(Label("Prompt", "", 36, kBottom, {1600, 60}, {0, 220}));
    panel.Child(Tap("Reset", "button", "RESET TO DEFAULTS", kBottom, {560, 100}, {-320, 135},
                    J::array({Bind(kCanvas + kControlsPage, "ControlsPage.ResetDefaults")})));
    panel.Child(Tap("Back", "button_blue", "BACK", kBottom, {400, 100}, {320, 135},
                    J::array({Open(kControlsPage, false), Bind(kSounds, "ButtonSounds.BackOneShotClip")})));
    panel.Child(Close(kControlsPage));
    // There are four slotTexts to each entry of conflictTexts, so slot n belongs to conflict n /
    // 4. `overPausePanel` is only passed on; the layout is the same either way.
    panel.Add(J{{"type", "ControlsPage"},
                {"slotTexts", slots},
                {"conflictTexts", conflicts},
                {"prompt", at + "Prompt"},
                {"overPausePanel", overPausePanel}});
    return panel;
}

// One line of the display and sound page: its name, a value between two arrows (or one button
// that toggles), calling `op` with -1 and 1.
inline Node OptionRow(const std::string& name, const std::string& label, float y, const std::string& op,
                      bool toggle) {
    const std::string page = kCanvas + kOptionsPage;
    Node r = Group(name, kCentre, {1600, 90}, {0, y});
    r.Child(Label("Label", label, 44, kCentre, {620, 90}, {-480, 0}, nullptr, 3));
    // A toggle binds `op` without an argument and shows its value on the button itself, while a
    // stepped row has a separate label. Both nodes are named Value, but the text sits at different
    // depths.
    if (toggle) {
        r.Child(Tap("Value", "button_blue", "-", kCentre, {520, 80}, {250, 0},
                    J::array({Bind(page, "OptionsPage." + op)})));
    } else {
        r.Child(Tap("Less", "button_blue", "<", kCentre, {90, 80}, {-50, 0},
                    J::array({Bind(page, "OptionsPage." + op, J::array({-1}))})));
        r.Child(Label("Value", "", 40, kCentre, {400, 80}, {250, 0}));
        r.Child(Tap("More", "button_blue", ">", kCentre, {90, 80}, {550, 0},
                    J::array({Bind(page, "OptionsPage." + op, J::array({1}))})));
    }
    return r;
}

inline Node OptionsPanel() {
    const std::string at = kCanvas + kOptionsPage + "/";
    Node panel = Picture(kOptionsPage, "bg_options", kStretch, {0, 0});
    panel.Active(false);
    panel.Child(Picture("Frame", "panel_frame", kStretch, {-40, -40}));
    panel.Child(Label("Title", "DISPLAY & SOUND", 84, kTop, {1400, 120}, {0, -90}));
    struct Row {
        const char *name, *label, *op;
        bool toggle;
        const char* field;
    };
    // `name` goes into the object path, `op` into the method name and `field` into the component's
    // key; only `label` is free to reword.
    const Row rows[] = {
        {"Mode", "DISPLAY", "CycleDisplayMode", false, "modeText"},
        {"Resolution", "RESOLUTION", "CycleResolution", false, "resolutionText"},
        {"Vsync", "VSYNC", "ToggleVsync", true, "vsyncText"},
        {"Scale", "INTERFACE SIZE", "StepInterfaceScale", false, "scaleText"},
        {"Master", "MASTER VOLUME", "StepMasterVolume", false, "masterText"},
        {"Music", "MUSIC VOLUME", "StepMusicVolume", false, "musicText"},
        {"Effects", "EFFECTS VOLUME", "StepEffectsVolume", false, "effectsText"},
        {"Palette", "COLOURS", "TogglePalette", true, "paletteText"},
    };
    J page{{"type", "OptionsPage"}};
    float y = 320;
    for (const Row& r : rows) {
        panel.Child(OptionRow(r.name, r.label, y, r.op, r.toggle));
        // A toggle's text is a child of its button, as in Canvas/OptionsPage/Vsync/Value/Label; a
        // stepped row's is Canvas/OptionsPage/Mode/Value.
        page[r.field] = at + r.name + "/Value" + (r.toggle ? "/Label" : "");
        y -= 84;
    }
    panel.Child(Tap("Back", "button_blue", "BACK", kBottom, {400, 100}, {0, 140},
                    J::array({Open(kOptionsPage, false), Bind(kSounds, "ButtonSounds.BackOneShotClip")})));
    panel.Child(Close(kOptionsPage));
    // Added after the loop, once `page` holds the path of every row's text.
    panel.Add(page);
    return panel;
}

} // namespace levelgen::settings
