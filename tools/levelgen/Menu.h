/*
 * Assembles the menu scene as JSON and writes it to scenes/menu.json under the content folder. The
 * panel functions return Node trees, Interface hangs them under one canvas, Controller describes
 * the component that steers them, and BuildMenu gathers the root objects and writes them out.
 * Objects refer to one another by path strings such as Canvas/ModePanel/MonsterTruckLock, so a
 * node's name and its place in the tree must agree with the strings that spell its path. Child
 * order counts as well, because a later sibling is drawn over an earlier one.
 */
#pragma once

#include "AdHelpers.h"
#include "BestTimes.h"
#include "Garage.h"
#include "MetaGame.h"
#include "SettingsPages.h"
#include "Ui.h"
#include "Widgets.h"

#include "state/GameTypes.h"

#include <filesystem>
#include <string>
#include <vector>

// The menu scene: the showroom, main panel, garage, mode panel, environment panel, one level panel
// per sub-mode, settings, privacy notice and the two loading panels, wired to their controllers.
namespace levelgen::menu {

// These names serve twice, as the names of root objects in BuildMenu and as the targets of
// bindings, so both uses must go through the constants.
inline const char* const kMenu = "MainMenu";
inline const char* const kSounds = "SoundManager";
// What the buttons bind for their sounds: it stays in every menu visit, where the player copy of
// a later visit removes itself in favour of the one kept.
inline const char* const kButtonSounds = "ButtonSounds";
// Ends in a slash so that a panel name can be appended directly; the word before the slash has to
// match the node name given in Interface.
inline const std::string kCanvas = "Canvas/";

// Interface builds this many level panels and Controller lists this many paths, so sharing the
// count keeps the two in step.
inline constexpr int kLevelPanels = 17; // sub-modes 0..16; 16 is parking

// The level strip is drawn at half size so that its buttons keep the spacing the level panel's
// scroll targets are made for: button k sits kFirstButton + k * kButtonSpacing from the strip's
// left edge, and a strip at rest after its glide shows the level to play next.
inline constexpr float kStripScale = 0.5f;
// The opening card is placed from this value too: 1900 - 250 - 820 = 830 from the strip's left
// edge, which leaves room between the card and button 0.
inline constexpr float kFirstButton = 1900;
// With buttons 500 wide this leaves a gap of 63.5 between neighbours; at half scale that is a 250
// wide button every 281.75 units.
inline constexpr float kButtonSpacing = 563.5f;
inline constexpr float kButtonSize = 500;
// Nothing checks the buttons against this length. Measured from its centre, button 63 ends at 1900
// + 63 * 563.5 + 250 = 37650.5 and still fits, while button 64 would end at 38214, past the strip.
inline constexpr float kStripLength = 38000; // the longest glide plus a window

// A full-screen panel.
inline Node Panel(const std::string& name, const std::string& sprite, bool active = false) {
    // A zero size with stretched anchors means no difference from the parent, so the panel fills
    // whatever it is placed in.
    Node n = Picture(name, sprite, kStretch, {0, 0});
    // Hidden unless the caller asks otherwise, so that the panels do not lie on top of one another
    // when the scene loads.
    n.Active(active);
    return n;
}

inline J Click() { return Bind(kButtonSounds, "ButtonSounds.PlayOneShotClip"); }
inline J BackSound() { return Bind(kButtonSounds, "ButtonSounds.BackOneShotClip"); }
inline J Show(const std::string& path, bool on) { return Bind(path, "GameObject.SetActive", J::array({on})); }
// The operation is the bare method name, to which the component prefix is added here. Arguments
// travel as an array even when there is only one, as in ModeNo with [3].
inline J Menu(const std::string& op, J args = J::array()) {
    return Bind(kMenu, "MainMenu." + op, std::move(args));
}

// A guide hint (shown only while the profile guide runs).
inline Node Hint(const std::string& name, Anchor anchor, Vec2 offset) {
    // Hidden from the start, so a hint appears only when a component that holds its path turns it
    // on. Controller lists these paths by name, so renaming a hint means changing that list too.
    Node n = Picture(name, "arrow", anchor, {160, 120}, offset);
    n.Active(false);
    n.Child(Label("Label", "TAP", 36, kStretch, {0, 0}));
    return n;
}

inline Node MainPanel() {
    Node panel = Group("MainPanel");
    panel.Child(Label("Title", "CAR STUNTS", 120, kTop, {1400, 180}, {0, -200}, Colour(1, 0.85f, 0.2f)));
    panel.Child(Label("Subtitle", "RAMPS - RACES - PARKING", 44, kTop, {1400, 70}, {0, -320}));
    panel.Child(
        Tap("PlayButton", "button_play", "PLAY", kCentre, {520, 170}, {0, -40}, J::array({Menu("Play")})));
    panel.Child(
        Tap("RateButton", "star", "RATE", kCentre, {200, 200}, {-520, -300}, J::array({Menu("RateUs")})));
    panel.Child(Tap("MoreGamesButton", "button_blue", "MORE GAMES", kCentre, {420, 120}, {0, -300},
                    J::array({Menu("MoreGame")})));
    panel.Child(Tap("DailyRewardButton", "gift", "", kCentre, {200, 200}, {520, -300},
                    J::array({Menu("dailyreward")})));
    panel.Child(Tap("SettingsButton", "setting", "", kTopLeft, {130, 130}, {250, -100},
                    J::array({Menu("OpenSettings")})));
    panel.Child(Tap("ExitButton", "exit", "", kTopLeft, {130, 130}, {100, -100}, J::array({Menu("EXIT")})));
    panel.Child(Hint("Hint0", kCentre, {0, 110}));
    // The extra buttons and adverts are added to the finished panel, after the fixed buttons
    // above.
    metagame::AddMainPanelButtons(panel);
    adverts::DecorateMainPanel(panel);
    return panel;
}

// A card: a photograph of the game (content/pictures/<photo>.png, taken by
// tools/take-screenshots.sh --menu-photos) with its name on a plate along the bottom.
inline Node Card(const std::string& name, const std::string& photo, const std::string& title, Vec2 size,
                 Vec2 offset, J onClick) {
    Node card = Tap(name, photo, "", kCentre, size, offset, std::move(onClick));
    // The anchors span the card's width along its bottom edge, so -36 is relative and 58 is
    // absolute: on a 380 wide card the plate is 344 wide and 58 high.
    Node plate = Picture("Plate", "panel_plate", {{0, 0}, {1, 0}}, {-36, 58}, {0, 44});
    plate.Child(Label("Label", title, 40, kStretch, {0, 0}));
    card.Child(plate);
    return card;
}

inline Node ModePanel() {
    const std::string at = kCanvas + "ModePanel/";
    Node panel = Panel("ModePanel", "veil_modes");
    panel.Child(Label("Title", "SELECT MODE", 84, kTop, {1200, 130}, {0, -110}));
    // The three tables run in parallel: entry i gives the caption, the object name and the photo
    // of one card. The same i goes to ModeNo, so reordering the entries changes which mode a card
    // starts.
    static const char* const kNames[] = {"CAREER",   "FREE DRIVE", "RACE",   "MEGA RAMP",
                                         "GT STUNT", "PARKING",    "HEROES", "MONSTER TRUCK"};
    static const char* const kObjects[] = {"Career",  "FreeDrive", "Race",   "MegaRamp",
                                           "GtStunt", "Parking",   "Heroes", "MonsterTruck"};
    static const char* const kPhotos[] = {"career",   "free_drive", "race",   "mega_ramp",
                                          "gt_stunt", "parking",    "heroes", "monster_truck"};
    // Two rows of four. Card 5, for example, has column 5 % 4 = 1 and lands at x = -630 + 420 =
    // -210 in the lower row, y = -170.
    for (int i = 0; i < 8; ++i) {
        const Vec2 where{-630.0f + 420.0f * static_cast<float>(i % 4), i < 4 ? 130.0f : -170.0f};
        panel.Child(Card(kObjects[i], std::string("photo_mode_") + kPhotos[i], kNames[i], {380, 240}, where,
                         J::array({Menu("ModeNo", J::array({i}))})));
    }
    // Lies over the monster-truck button (drawn after it) until the career has five levels open.
    panel.Child(Picture("MonsterTruckLock", "lock_5", kCentre, {380, 240}, {630, -170}));
    panel.Add(J{{"type", "ModesLocking1"}, {"Lockimage", at + "MonsterTruckLock"}});
    // Home to the main panel, back to the garage the player came from, or the garage at once.
    panel.Child(Tap("Back", "home", "", kBottomLeft, {150, 130}, {140, 120}, J::array({Menu("BackFromMode")})));
    panel.Child(IconTap("GarageButton", "car", "GARAGE", kBottomRight, {300, 130}, {-220, 120},
                    J::array({Menu("OpenBikesPanel")})));
    panel.Child(Tap("CrossPromo", "promo", "", kBottom, {200, 200}, {0, 140}, J::array({Menu("AD1")})));
    panel.Child(Tap("BackToGarage", "button_back", "BACK", kTopLeft, {300, 110}, {220, -100},
                    J::array({Menu("BackFromMenu")})));
    panel.Child(Hint("Hint2", kCentre, {-630, 300}));
    adverts::DecorateModePanel(panel);
    return panel;
}

inline std::string EnvironmentPhoto(int environment) {
    static const char* const kPhotos[] = {"sunny", "mountain", "city", "night"};
    // Indexes the table without a check, so the argument must be 0 to 3; callers pass a loop index
    // or a sub-mode modulo 4.
    return std::string("photo_environment_") + kPhotos[environment];
}

inline Node EnvironmentPanel() {
    const std::string at = kCanvas + "EnvironmentPanel/";
    Node panel = Panel("EnvironmentPanel", "veil_environment");
    panel.Child(Label("Title", "SELECT ENVIRONMENT", 84, kTop, {1400, 130}, {0, -110}));
    static const char* const kNames[] = {"SUNNY", "MOUNTAIN", "CITY", "NIGHT"};
    static const char* const kObjects[] = {"Sunny", "Mountain", "City", "Night"};
    J locks = J::array();
    // The index is both the column, giving x = -630, -210, 210 and 630, and the argument of
    // SelectMode, so the order of the names is also the order of the environments.
    for (int i = 0; i < 4; ++i) {
        const Vec2 where{-630.0f + 420.0f * static_cast<float>(i), 0};
        panel.Child(Card(kObjects[i], EnvironmentPhoto(i), kNames[i], {380, 420}, where,
                         J::array({Menu("SelectMode", J::array({i}))})));
    }
    // Sunny has no lock, so the list of lock paths starts with Mountain: entry 0 belongs to
    // environment 1.
    for (int i = 1; i < 4; ++i) { // after the buttons, so each lock covers its button
        const std::string name = std::string(kObjects[i]) + "Lock";
        panel.Child(
            Picture(name, "lock_10", kCentre, {380, 420}, {-630.0f + 420.0f * static_cast<float>(i), 0}));
        locks.push_back(at + name);
    }
    // This button hides its own panel through a direct binding and then names the menu operation,
    // where the mode panel's buttons bind menu operations alone.
    panel.Child(
        Tap("Back", "button_back", "", kBottomLeft, {150, 130}, {140, 120},
            J::array({Show(kCanvas + "EnvironmentPanel", false), Menu("SkySelectionBack"), BackSound()})));
    // Active inside a panel that starts hidden, so it is already up when the environment panel
    // opens. It comes after the cards, the locks and the Back button and therefore covers them;
    // ModesLocking receives its path.
    panel.Child(
        Panel("Loading", "panel_loading", true).Child(Label("Text", "LOADING...", 60, kCentre, {800, 100})));
    panel.Child(Hint("Hint3", kCentre, {-630, 300}));
    panel.Add(J{{"type", "ModesLocking"},
                {"Locksprites", J::array({"lock_5", "lock_10", "lock_15", "lock_25"})},
                {"Lockimage", locks},
                {"Loading", at + "Loading"}});
    return panel;
}

// The panel object names of the level panels; the six group names are what the level panel
// reads its level group from.
inline std::string LevelPanelName(int subMode) {
    // The quotient by 4 picks the type and the remainder the environment: sub-mode 6 gives 1 and
    // 2, hence "Multiplayer City Selection". Sub-modes 0 to 3 have no type prefix. The results are
    // object names used in paths, so their spelling is data and not display text.
    static const char* const kEnvironments[] = {"Sunny", "Mountain", "City", "Night"};
    // Parking has to leave before the division, since 16 / 4 = 4 lies past the end of the
    // four-entry type table.
    if (subMode == 16) return "ParkingMode Selection";
    static const char* const kTypes[] = {"", "Multiplayer ", "MagaRamp ", "GtStunt "};
    return std::string(kTypes[subMode / 4]) + kEnvironments[subMode % 4] + " Selection";
}

// Splits the number as LevelPanelName does, so 9 becomes "MEGA RAMP - MOUNTAIN". This text is only
// shown to the player and can be reworded without touching any path.
inline std::string LevelPanelTitle(int subMode) {
    if (subMode == 16) return "PARKING";
    static const char* const kTypes[] = {"CAREER", "RACE", "MEGA RAMP", "GT STUNT"};
    static const char* const kEnvironments[] = {"SUNNY", "MOUNTAIN", "CITY", "NIGHT"};
    return std::string(kTypes[subMode / 4]) + " - " + kEnvironments[subMode % 4];
}

inline Node LevelButton(const std::string& panel, int k) {
    // Levels count from 0 in object names and in the bound calls, and from 1 on the label: Level0
    // shows the number 1.
    const std::string n = std::to_string(k);
    // Button 2, for example, sits at 1900 + 2 * 563.5 = 3027 from the strip's left edge.
    Node b = Picture("Level" + n, "button_blue", kLeft, {kButtonSize, kButtonSize},
                     {kFirstButton + kButtonSpacing * static_cast<float>(k), 0});
    b.Add(J{{"type", "Button"},
            {"onClick", J::array({Bind(panel, "LevelSelection.SelectLevel", J::array({k}))})}});
    // Disabled at first, so a button does not blink until something enables its animator.
    b.Add(J{{"type", "Animator"}, {"enabled", false}, {"controller", "LevelBlink"}});
    // Keep the next two children first and in this order, and add new ones after them. Their
    // positions are their identity here, as the level panel's fields give no path to either.
    b.Child(Picture("Highlight", "glow", kStretch, {80, 80}).Active(false)); // child 0
    b.Child(Picture("Lock", "lock", kStretch, {0, 0}).Active(false));        // child 1
    b.Child(Label("Number", std::to_string(k + 1), 120, kTop, {kButtonSize, 170}, {0, -95}));
    // LevelPanel spells out the path to this child, so the name Skip must stay. It starts hidden
    // and carries the same zero-based k as the level button itself.
    b.Child(Tap("Skip", "button_video", "", kBottom, {300, 130}, {0, 75},
                J::array({Bind(panel, "LevelSelection.SkipLevel", J::array({k}))}))
                .Active(false));
    return b;
}

// A strip that hangs from its left edge, so its local x is how far it has scrolled.
inline Node Strip(const std::string& name, Vec2 size) {
    Node n(name);
    n.Layer("UI");
    // Written out by hand to set the pivot on the left edge. With a pivot in the middle, x would
    // be off by half the strip's length, 19000 units.
    n.Add(J{{"type", "RectTransform"},
            {"anchorMin", V2(kLeft.min)},
            {"anchorMax", V2(kLeft.max)},
            {"pivot", J::array({0, 0.5})},
            {"sizeDelta", V2(size)}});
    return n;
}

inline Node LevelPanel(int subMode) {
    const std::string name = LevelPanelName(subMode);
    const std::string panel = kCanvas + name;
    const std::string strip = panel + "/Viewport/Strip";
    // The lookup result is used without a null check, so the state tables must have an entry for
    // each sub-mode that Interface asks for, 0 to 16.
    const int levels = state::FindSubMode(subMode)->levels;
    Node p = Panel(name, "veil_levels");
    p.Child(Label("Title", LevelPanelTitle(subMode), 76, kTop, {1400, 120}, {0, -100}));

    // The size is divided by the scale that the next line applies: 3840 by 1200 inside, 1920 by
    // 600 on the canvas. Anything placed in the viewport is therefore measured in the larger,
    // unscaled units.
    Node viewport = Element("Viewport", kCentre, {1920 / kStripScale, 600 / kStripScale}, {0, 20});
    viewport.Scale({kStripScale, kStripScale, 1});
    // Clips the strip to the viewport; without it the far longer row would be drawn across the
    // rest of the panel's width and beyond.
    viewport.Add(J{{"type", "RectMask"}});
    viewport.Add(J{{"type", "ScrollRect"}, {"content", strip}, {"vertical", false}});
    Node row = Strip("Strip", {kStripLength, 560});
    // The strip opens with a picture of where its levels are played, so that with the first
    // levels to play (no glide) the left of the panel is not bare.
    Node card = Picture("Card", subMode == 16 ? "photo_mode_parking" : EnvironmentPhoto(subMode % 4), kLeft,
                        {1400, kButtonSize}, {kFirstButton - kButtonSize / 2 - 820, 0});
    Node plate = Picture("Plate", "panel_plate", {{0, 0}, {1, 0}}, {-80, 110}, {0, 85});
    plate.Child(Label("Label", std::to_string(levels) + " LEVELS", 72, kStretch, {0, 0}));
    card.Child(plate);
    row.Child(card);
    // Parallel lists of paths: entry k of each belongs to level k, matching the k bound to
    // SelectLevel and SkipLevel.
    J buttons = J::array(), skips = J::array();
    for (int k = 0; k < levels; ++k) {
        // The paths below are spelled out and not taken from the node, so the button must still be
        // called Level followed by k after the best time has been added.
        row.Child(WithBestTime(LevelButton(panel, k), subMode, k));
        buttons.push_back(strip + "/Level" + std::to_string(k));
        skips.push_back(strip + "/Level" + std::to_string(k) + "/Skip");
    }
    viewport.Child(row);
    p.Child(viewport);

    p.Child(Tap("Back", "button_back", "", kBottomLeft, {150, 130}, {140, 120},
                J::array({Bind(panel, "LevelSelection.Back")})));
    Node coins = IconTap("CoinsOffer", "button_video", "+1000", kBottomRight, {300, 130}, {-220, 120},
                     J::array({Bind(panel, "LevelSelection.coinadd")}));
    // Hidden at first and reached through the path given to blinkeffectstop below, so the two
    // names must change together.
    coins.Child(Picture("Glow", "glow", kStretch, {60, 60}).Active(false));
    coins.Add(J{{"type", "Animator"}, {"controller", "Blink"}});
    coins.Add(J{{"type", "blinkeffectstop"}, {"glow", panel + "/CoinsOffer/Glow"}});
    p.Child(coins);
    // Swaps this panel for the garage by direct activation, without passing through a MainMenu
    // operation.
    p.Child(Tap("GarageShortcut", "car", "", kBottomRight, {150, 130}, {-480, 120},
                J::array({Show(panel, false), Show(kCanvas + "Garage", true), Click()})));
    p.Child(Label("StartHint", "TAP A LEVEL TO PLAY", 44, kBottom, {1000, 70}, {0, 250})
                .Add(J{{"type", "objfalse1"}, {"time", 6}}));
    p.Child(Hint("Hint", kCentre, {-520, 320}));
    p.Child(adverts::LevelPanelAdvert());
    adverts::DecorateLevelPanel(p, panel);
    // The paths must match the children added above. Keys such as Grage and SkipLevelbtn are field
    // names and have to keep this spelling. Parking returns to the mode panel because it is not
    // split by environment; the other sub-modes return to the environment panel.
    p.Add(J{{"type", "LevelSelection"},
            {"ModeSelection", subMode == 16 ? kCanvas + "ModePanel" : kCanvas + "EnvironmentPanel"},
            {"loadingPanel", kCanvas + "LoadingPanel"},
            {"levelButtons", buttons},
            {"SkipLevelbtn", skips},
            {"FakeLoading", kCanvas + "FakeLoading"},
            {"Grage", panel + "/GarageShortcut"},
            {"Tutorial", panel + "/Hint"},
            {"rect", strip},
            {"Adscaller", panel + "/AdsCaller"}});
    return p;
}

inline Node SettingsPanel() {
    const std::string at = kCanvas + "SettingsPanel/";
    // Opaque: it opens over the main panel.
    Node panel = Panel("SettingsPanel", "bg_options");
    panel.Child(Picture("Frame", "panel_frame", kStretch, {-40, -40}));
    panel.Child(Label("Title", "SETTINGS", 84, kTop, {1200, 130}, {0, -110}));
    panel.Child(Label("SoundLabel", "SOUND", 48, kCentre, {400, 80}, {-500, 220}));
    // SoundOn and SoundOff share one spot, so only one of them should be active at a time.
    // SoundOff starts hidden, and Settings holds the paths of both.
    panel.Child(Tap("SoundOn", "sound_on", "ON", kCentre, {300, 120}, {-100, 220},
                    J::array({Bind(kCanvas + "SettingsPanel", "Settings.SetSound", J::array({0}))})));
    panel.Child(Tap("SoundOff", "sound_off", "OFF", kCentre, {300, 120}, {-100, 220},
                    J::array({Bind(kCanvas + "SettingsPanel", "Settings.SetSound", J::array({1}))}))
                    .Active(false));
    panel.Child(Label("QualityLabel", "GRAPHICS", 48, kCentre, {400, 80}, {-500, 40}));
    static const char* const kQuality[] = {"LOW", "MEDIUM", "HIGH"};
    J highlights = J::array();
    // The index q ties three things together: the button at x = -100, 220 or 540, the argument of
    // GraphicQuality, and the entry in the highlight list. The highlights start hidden, so the
    // scene file itself marks no quality as chosen.
    for (int q = 0; q < 3; ++q) {
        const std::string name = std::string("Quality") + kQuality[q];
        Node b = Tap(name, "button_blue", kQuality[q], kCentre, {280, 110}, {-100.0f + 320.0f * q, 40},
                     J::array({Bind(kCanvas + "SettingsPanel", "Settings.GraphicQuality", J::array({q}))}));
        b.Child(Picture("Highlight", "glow_frame", kStretch, {30, 30}).Active(false));
        panel.Child(b);
        highlights.push_back(at + name + "/Highlight");
    }
    panel.Child(Label("ControlsLabel", "STEERING", 48, kCentre, {400, 80}, {-500, -160}));
    // The two buttons are placed relative to this group, so with the group at x = 200 they land at
    // 20 and 380 on the panel.
    Node controls = Group("Controls", kCentre, {900, 200}, {200, -160});
    controls.Child(Tap("Buttons", "arrow_buttons", "BUTTONS", kCentre, {300, 160}, {-180, 0},
                       J::array({Bind(at + "Controls", "carcontrols.SetControls", J::array({0})), Click()})));
    controls.Child(Tap("Wheel", "steering_wheel", "WHEEL", kCentre, {300, 160}, {180, 0},
                       J::array({Bind(at + "Controls", "carcontrols.SetControls", J::array({1})), Click()})));
    // The sprites are told apart by position, so keep their order. They fall into two pairs,
    // ticked buttons with a plain wheel and then plain buttons with a ticked wheel, in line with
    // the arguments 0 and 1 of SetControls.
    controls.Add(
        J{{"type", "carcontrols"},
          {"controlsimage", J::array({"tick_buttons", "steering_wheel", "arrow_buttons", "tick_wheel"})},
          {"btns", at + "Controls/Buttons"},
          {"streeing", at + "Controls/Wheel"}});
    panel.Child(controls);
    panel.Child(settings::PageButtons());
    panel.Child(widgets::CompatibilitySwitch(at + "TouchLayout", Click()));
    panel.Child(
        Tap("Close", "close", "", kTopRight, {130, 130}, {-110, -110}, J::array({Menu("CloseSettings")})));
    panel.Add(J{{"type", "Settings"},
                {"hower", highlights},
                {"soundon", at + "SoundOn"},
                {"soundoff", at + "SoundOff"}});
    return panel;
}

inline Node PrivacyNotice() {
    // Unlike the other full-screen panels on the canvas built here, this one starts active. The
    // scene file holds no record of an earlier acceptance, so hiding the notice is left to the
    // menu controller, which gets its path.
    Node panel = Panel("PrivacyPolicy", "panel_dim", true);
    Node box = Picture("Box", "popup", kCentre, {1300, 640});
    box.Child(Label("Title", "PRIVACY", 72, kTop, {1000, 110}, {0, -80}));
    box.Child(Label("Text",
                    "We use advertising and analytics services to keep this game free. "
                    "Read our privacy policy to see what they collect.",
                    40, kCentre, {1100, 240}, {0, 30}));
    box.Child(Tap("Policy", "button_blue", "PRIVACY POLICY", kBottom, {460, 120}, {-260, 110},
                  J::array({Menu("privacypolicybtn")})));
    box.Child(Tap("Accept", "button_green", "ACCEPT", kBottom, {460, 120}, {260, 110},
                  J::array({Menu("privacypolicyaccept")})));
    panel.Child(box);
    return panel;
}

// Shown between two panels; its animation ends it just after the next panel is up (3 s).
inline Node FakeLoading() {
    Node panel = Panel("FakeLoading", "panel_loading");
    panel.Child(Label("Text", "LOADING...", 72, kCentre, {900, 120}));
    panel.Add(J{{"type", "FakeLoadingDisable"}});
    // The event fires at 3.1, a tenth of a second after the next panel is due, so the cover does
    // not lift on an empty screen. Its target is this panel's own full path, which must follow any
    // rename.
    panel.Add(J{{"type", "Animator"},
                {"controller", "FakeLoading"},
                {"events", J::array({J{{"time", 3.1},
                                       {"target", kCanvas + "FakeLoading"},
                                       {"method", "FakeLoadingDisable.LoadingDisable"}}})}});
    return panel;
}

inline Node LoadingPanel() {
    const std::string at = kCanvas + "LoadingPanel/";
    Node panel = Panel("LoadingPanel", "panel_loading");
    panel.Child(Label("Text", "LOADING", 72, kCentre, {900, 120}, {0, 80}));
    Node screen = Group("Progress", kCentre, {900, 40}, {0, -60});
    screen.Child(Picture("Track", "bar_track", kStretch, {0, 0}, {0, 0}, Colour(1, 1, 1, 0.2f)));
    Node bar = Element("Bar", kStretch, {0, 0});
    // The fill starts at 0.0, so the bar is empty until SceneLoader, which finds it by path, moves
    // it.
    bar.Add(J{{"type", "Image"},
              {"sprite", "bar_loading"},
              {"imageType", 3},
              {"fillMethod", 0},
              {"fillAmount", 0.0}});
    screen.Child(bar);
    // The loader sits inside a panel that starts hidden, not on a root object, so it is not active
    // until the loading panel is shown.
    screen.Add(J{{"type", "SceneLoader"}, {"progressBar", at + "Progress/Bar"}});
    panel.Child(screen);
    panel.Child(Tap("CrossPromo", "promo", "", kBottomRight, {260, 260}, {-200, 200}, J::array({Menu("AD2")})));
    return panel;
}

inline Node CoinsBar() {
    Node bar = Picture("CoinsBar", "panel_balance", kTopRight, {320, 90}, {-200, -75});
    bar.Child(Picture("Icon", "coin", kLeft, {80, 80}, {55, 0}));
    // The label is 320 - 120 = 200 wide and shifted right by 50, so it runs from 110 to 310 and
    // clears the icon, which ends at 95. The zero only stands until the controller, which holds
    // this label's path, sets the balance.
    bar.Child(Label("CoinsText", "0", 48, kStretch, {-120, 0}, {50, 0}, Colour(1, 0.85f, 0.2f), 3));
    return bar;
}

inline Node Interface() {
    Node canvas("Canvas");
    canvas.Layer("UI");
    canvas.Add(J{{"type", "RectTransform"}});
    // The menu's panels are laid out across the whole 1920 width: the canvas keeps that width on
    // any screen shape (a 4:3 window gets a taller canvas, not a narrower one) and at any interface
    // size (a larger one enlarges the driving screen; here it would push the outer buttons off).
    canvas.Add(J{{"type", "Canvas"},
                 {"referenceResolution", J::array({1920, 1080})},
                 {"matchWidthOrHeight", 0.0},
                 {"keepReferenceWidth", true}});
    // See-through, so the showroom behind the menu shows; the garage has no backdrop at all.
    canvas.Child(Picture("Background", "bg_menu", kStretch, {0, 0}, {0, 0}, Colour(1, 1, 1, 0.55f)));
    // The order from here on is the drawing order. The coin bar follows the level panels so that
    // it stays visible over them, the customization and settings panels come after it, and the
    // loading panels close the list so that they cover the rest.
    canvas.Child(MainPanel());
    // The hint is built here and handed over, as the controller expects to find it at
    // Canvas/Garage/Hint1.
    canvas.Child(garage::GaragePanel(Hint("Hint1", kBottomRight, {-250, 280})));
    canvas.Child(ModePanel());
    canvas.Child(EnvironmentPanel());
    for (int n = 0; n < kLevelPanels; ++n)
        canvas.Child(LevelPanel(n));
    metagame::AddMenuPanels(canvas);
    canvas.Child(CoinsBar());
    canvas.Child(garage::Customization());
    canvas.Child(SettingsPanel());
    canvas.Child(settings::ControlsPanel());
    canvas.Child(settings::OptionsPanel());
    canvas.Child(PrivacyNotice());
    canvas.Child(FakeLoading());
    canvas.Child(LoadingPanel());
    return canvas;
}

inline J Controller() {
    // Filled in sub-mode order, so entry n is the panel that Interface built for sub-mode n.
    J levels = J::array();
    for (int n = 0; n < kLevelPanels; ++n)
        levels.push_back(kCanvas + LevelPanelName(n));
    // Go by the paths rather than the keys: Levelselection holds the environment panel, while
    // SkySelection holds the level panels. Tutorial lists the hints from the main panel through
    // garage, modes and environments to the first career panel. ShowroomCamera has no canvas
    // prefix because it names a root object.
    return J{{"type", "MainMenu"},
             {"privacypolicy", kCanvas + "PrivacyPolicy"},
             {"mainPanel", kCanvas + "MainPanel"},
             {"vehicleSelectionPanel", kCanvas + "Garage"},
             {"Levelselection", kCanvas + "EnvironmentPanel"},
             {"Loading", kCanvas + "LoadingPanel"},
             {"SkySelection", levels},
             {"modePanel", kCanvas + "ModePanel"},
             {"settingsPanel", kCanvas + "SettingsPanel"},
             {"coinsText", kCanvas + "CoinsBar/CoinsText"},
             {"Tutorial",
              J::array({kCanvas + "MainPanel/Hint0", kCanvas + "Garage/Hint1", kCanvas + "ModePanel/Hint2",
                        kCanvas + "EnvironmentPanel/Hint3", kCanvas + LevelPanelName(0) + "/Hint"})},
             {"Extre", J::array({"ShowroomCamera"})},
             {"FakeLoading", kCanvas + "FakeLoading"},
             {"moreGamesLink", "https://www.example.com/stuntgame/games"},
             {"privacyPolicyLink", "https://www.example.com/stuntgame/privacy"},
             {"crossPromoTitle", "Monster Truck Jumps"},
             {"crossPromoLink", "market://details?id=com.example.monstertruckjumps"}};
}

// scenes/menu.json in `content`.
inline void BuildMenu(const std::filesystem::path& content) {
    J roots = J::array();
    // The audio source and the manager share one object, so the manager's soundsAudioSource is
    // simply the name of its own object.
    Node sounds(kSounds);
    sounds.Add(J{{"type", "AudioSource"}, {"playOnAwake", false}});
    sounds.Add(J{{"type", "SoundManager"},
                 {"soundsAudioSource", kSounds},
                 {"buttonClickClip", "click"},
                 {"BackClickClip", "back"},
                 {"AcceptClickClip", "accept"}});
    roots.push_back(sounds.json());
    // A root of its own, since Click and BackSound bind to this name from panels all over the
    // canvas.
    roots.push_back(Node(kButtonSounds).Add(J{{"type", "ButtonSounds"}}).json());
    roots.push_back(garage::Showroom().json());
    roots.push_back(garage::ShowcaseCamera().json());
    // Each camera becomes a root of its own, beside the canvas and not under it.
    for (const Node& camera : garage::CustomizationCameras())
        roots.push_back(camera.json());
    roots.push_back(Interface().json());
    // The controller wakes last, once every panel it opens exists.
    J controller = Controller();
    // Must run before the next line wraps the controller in a node and turns it into JSON; fields
    // added later would not reach the file.
    metagame::AddMenuFields(controller);
    roots.push_back(Node(kMenu).Add(controller).json());
    // Creates missing parent folders too and does nothing if the folder is already there, so the
    // build can start from an empty content folder.
    std::filesystem::create_directories(content / "scenes");
    // Wide lines: one line per level-button part keeps the many level panels readable and small.
    WriteDocument((content / "scenes" / "menu.json").string(), roots, 320);
}

} // namespace levelgen::menu
