/*
 * Builds the node trees of the meta-game panels as data: each function returns a Node or adds
 * children to one, and attaches components as JSON objects. Nothing here runs the panels; buttons
 * and components refer to their targets through text paths such as "Canvas/DailyReward/Box/Claim",
 * so a node's name and each path that spells it must change together. Most builders keep a prefix
 * ending in a slash for child paths and cut that slash off to address the panel itself. Parts that
 * wait for a timer, a claim or a tap start inactive, and their paths go to the component that
 * handles them. AddMenuPanels and AddMenuFields belong together, since the second stores paths to
 * nodes that the first creates.
 */
#pragma once

#include "Ui.h"
#include "VehicleOffers.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

// The meta-game's panels: the daily reward, the profile editor, the achievements, the gift button
// with its coin shower, the mediation state panel, and on the gameplay screen the gift pop-up and
// the five-star rating. The menu and gameplay generators place them with one call each.
namespace levelgen::metagame {

// Ends with a slash so that a child's name can be appended directly; kMenu and kSounds have none
// because they are used as whole paths.
inline const std::string kCanvas = "Canvas/";
inline const std::string kMenu = "MainMenu";
inline const std::string kSounds = "ButtonSounds";

// Builds the description of a SetActive call for a button's list of actions; nothing is switched
// while the tree is being generated.
inline J Show(const std::string& path, bool on) { return Bind(path, "GameObject.SetActive", J::array({on})); }
inline J ClickSound() { return Bind(kSounds, "ButtonSounds.PlayOneShotClip"); }

// Takes the node by value, so a freshly built button or label can be wrapped in the call that adds
// it to its parent.
inline Node Hidden(Node n) {
    n.Active(false);
    return n;
}

// The child names count here: panels reach their contents through "Box/", so renaming this node
// breaks those paths. The title is 200 narrower than the box, for example 1500 in a box 1700 wide,
// and a box less than 200 wide would give it a negative width.
inline Node Box(Vec2 size, const std::string& title, Vec2 offset = {0, 0}) {
    Node box = Picture("Box", "popup", kCentre, size, offset);
    box.Child(Label("Title", title, 72, kTop, {size.x - 200, 110}, {0, -70}, Colour(1, 0.85f, 0.2f)));
    return box;
}

// An opaque backing just inside a box's rounded border, so the panels behind do not show through.
inline Node Backing(Vec2 size, Vec2 offset = {0, 0}) {
    // Takes 40 off each dimension, so a 1000 by 620 box gets a backing of 960 by 580. Pass the
    // same size and offset as for the box, and add the backing before the box so that it stays
    // behind the contents.
    return Picture("Backing", "bg_backing", kCentre, {size.x - 40, size.y - 40}, offset);
}

// --- the daily reward ---------------------------------------------------------------------------

struct DayReward {
    // Used twice: on the day's tile, and in the list from which the panel's component takes the
    // pop-up's picture.
    const char* picture;
    const char* label;   // on the day's tile
    const char* name;    // tomorrow's reminder title
    const char* message; // the pop-up's text and the reminder's text
};

// The position is the day, with day 1 at index 0, and DailyPanel keeps this order in each list it
// hands over. The amounts are only wording: DailyPanel passes pictures, names and messages to the
// component but no numbers, so editing "5000" here changes what is shown, not what is paid.
inline const std::array<DayReward, 7> kDays{{
    {"coin_pile", "5000", "Day 1: 5000 coins", "5000 coins are yours. Come back tomorrow for a new car!"},
    {"car_6", "NEW CAR", "Day 2: a new car", "A brand new car joins your garage."},
    {"coin_pile", "10000", "Day 3: 10000 coins", "10000 coins for your third day in a row."},
    {"coin_pile", "20000", "Day 4: 20000 coins", "20000 coins: spend them in the garage."},
    {"coin_pile", "40000", "Day 5: 40000 coins", "40000 coins for a loyal driver."},
    {"car_1", "2 CARS", "Day 6: two new cars", "Two more cars join your garage."},
    {"car_10", "SUPER CAR", "Day 7: a super car",
     "The super car is yours. A new week of rewards starts tomorrow."},
}};

// Expects a day from 1 to 7. The index is day - 1 and is not range-checked, so day 0 would wrap to
// a huge index and read outside the table.
inline Node DayTile(int day) {
    const DayReward& d = kDays[static_cast<std::size_t>(day - 1)];
    // Centres the row of seven: day 1 is at -660, day 4 at 0 and day 7 at 660. Tiles are 200 wide
    // and 220 apart, which leaves a gap of 20.
    const float x = -660.0f + 220.0f * static_cast<float>(day - 1);
    Node tile = Picture("Day" + std::to_string(day), day == 7 ? "button_green" : "button_blue", kCentre,
                        {200, 260}, {x, 40});
    // Starts inactive, like the "Claimed" tick below. DailyPanel lists the paths of both for its
    // component, so these two names must match the ones it spells out.
    tile.Child(Picture("Today", "star", kTopRight, {80, 80}, {-12, -12}).Active(false));
    tile.Child(Label("Name", "DAY " + std::to_string(day), 34, kTop, {200, 50}, {0, -30}));
    tile.Child(Picture("Picture", d.picture, kCentre, {110, 90}, {0, 10}));
    tile.Child(Label("Reward", d.label, 30, kBottom, {200, 50}, {0, 30}, Colour(1, 0.85f, 0.2f)));
    tile.Child(Picture("Claimed", "tick", kCentre, {120, 120}, {0, 10}).Active(false));
    return tile;
}

// The argument is the daily panel's path with its trailing slash, "Canvas/DailyReward/". The
// pop-up has no component of its own for closing: its buttons call the DailyRewardsPanel on the
// parent, whose path is the argument without the last character.
inline Node DailyPopup(const std::string& at) {
    Node popup = Picture("Popup", "panel_dim", kStretch, {0, 0});
    popup.Active(false);
    popup.Child(Backing({1000, 620}));
    Node box = Picture("Box", "popup", kCentre, {1000, 620});
    box.Child(Label("Title", "REWARD CLAIMED!", 72, kTop, {900, 110}, {0, -70}, Colour(1, 0.85f, 0.2f)));
    box.Child(Picture("Picture", "coin_pile", kCentre, {220, 180}, {0, 60}));
    // Empty here because the text depends on the day; DailyPanel gives this label to its component
    // as popupText together with the seven messages.
    box.Child(Label("Message", "", 40, kCentre, {860, 110}, {0, -90}));
    const std::string b = at + "Popup/Box/";
    Node twice = Picture("Double", "button_video", kBottom, {380, 110}, {-220, 90});
    // The button component is written out by hand to start with interactable false, so the button
    // is visible at once but cannot be pressed until it is enabled.
    twice.Add(J{{"type", "Button"},
                {"interactable", false},
                {"onClick", J::array({Bind(kMenu, "MainMenu.RewardDouble")})}});
    twice.Child(Label("Label", "DOUBLE IT", 40, kStretch, {0, 0}));
    box.Child(twice);
    // OK and Close share one action, so a change to how the pop-up closes belongs in ClosePopup
    // and applies to both. Both start hidden, and the timer component below finds them by these
    // names.
    box.Child(Hidden(Tap("OK", "button_green", "OK", kBottom, {300, 110}, {220, 90},
                         J::array({Bind(at.substr(0, at.size() - 1), "DailyRewardsPanel.ClosePopup")}))));
    box.Child(Hidden(Tap("Close", "close", "", kTopRight, {100, 100}, {-60, -60},
                         J::array({Bind(at.substr(0, at.size() - 1), "DailyRewardsPanel.ClosePopup")}))));
    // The close buttons follow a moment after the reward, and the double button wakes with them.
    box.Add(J{{"type", "crossbtnactive1"},
              {"cross", b + "OK"},
              {"cross1", b + "Close"},
              {"videobnt", b + "Double"},
              {"time", 1.0}});
    popup.Child(box);
    return popup;
}

// Assembles the tiles, the claim button, the countdown and the pop-up, then adds the component
// that ties them together by path.
inline Node DailyPanel() {
    const std::string at = kCanvas + "DailyReward/";
    const std::string panelPath = kCanvas + "DailyReward";
    Node panel = Picture("DailyReward", "panel_dim", kStretch, {0, 0});
    panel.Active(false);
    panel.Child(Backing({1700, 820}));
    Node box = Box({1700, 820}, "DAILY REWARD");
    const std::string b = at + "Box/";
    Node welcome = Group("Welcome", kTop, {1200, 60}, {0, -160});
    welcome.Child(Label("First", "CLAIM A REWARD EVERY DAY!", 40, kStretch, {0, 0}));
    welcome.Child(Label("Again", "WELCOME BACK, DRIVER!", 40, kStretch, {0, 0}).Active(false));
    box.Child(welcome);
    // Parallel lists, filled in day order so that index 0 is day 1. The first entry of claimed is
    // "Canvas/DailyReward/Box/Day1/Claimed".
    J claimed = J::array(), today = J::array();
    // The count of seven is written here as well as in the size of kDays. A longer week needs both
    // changed, and the tile positions too, since the row is centred for seven.
    for (int day = 1; day <= 7; ++day) {
        box.Child(DayTile(day));
        claimed.push_back(b + "Day" + std::to_string(day) + "/Claimed");
        today.push_back(b + "Day" + std::to_string(day) + "/Today");
    }
    // The glow stays on a pressed claim button.
    Node claim =
        Tap("Claim", "button_green", "CLAIM", kBottom, {420, 130}, {0, 110},
            J::array({Bind(b + "Claim", "Shadowbtn.Shadow1"), Bind(panelPath, "DailyRewardsPanel.Claim")}));
    // Sits under the claim button and starts inactive; the Shadowbtn component gets its path, and
    // the button's first action calls that component before the claim itself.
    claim.Child(Picture("Shadow", "glow", kStretch, {40, 40}).Active(false));
    claim.Add(J{{"type", "Shadowbtn"}, {"Shadow", b + "Claim/Shadow"}});
    claim.Child(
        Label("Hint", "TAP TO CLAIM!", 36, kTop, {600, 50}, {0, 45}, Colour(0.5f, 1, 0.5f)).Active(false));
    box.Child(claim);
    // Shares the claim button's anchor and offset, so the two are meant to replace one another. It
    // starts inactive, which leaves the claim button showing in the generated scene.
    Node countdown = Group("Countdown", kBottom, {800, 130}, {0, 110});
    countdown.Active(false);
    countdown.Child(Label("Label", "NEXT REWARD IN", 36, kTop, {800, 50}, {0, -10}));
    countdown.Child(Label("Time", "00:00:00", 64, kBottom, {800, 80}, {0, 25}, Colour(1, 0.85f, 0.2f)));
    box.Child(countdown);
    box.Child(Hidden(Tap("Close", "close", "", kTopRight, {110, 110}, {-60, -60},
                         J::array({Bind(panelPath, "DailyRewardsPanel.Close")}))));
    panel.Child(box);
    panel.Child(DailyPopup(at));

    // Split from one table in a single loop, so index i means the same day in all three lists.
    // Keep the pushes together; skipping one for some day would shift every later entry of that
    // list.
    J pictures = J::array(), names = J::array(), messages = J::array();
    for (const DayReward& d : kDays) {
        pictures.push_back(d.picture);
        names.push_back(d.name);
        messages.push_back(d.message);
    }
    // Each value is a path from the canvas down, except the last three, which are the lists of day
    // data. "profile" names a panel that ProfilePanel builds, so both panels have to be on the
    // same canvas.
    panel.Add(J{{"type", "DailyRewardsPanel"},
                {"dayClaimed", claimed},
                {"dayToday", today},
                {"claimButton", b + "Claim"},
                {"countdown", b + "Countdown"},
                {"countdownText", b + "Countdown/Time"},
                {"popup", at + "Popup"},
                {"popupText", at + "Popup/Box/Message"},
                {"popupImage", at + "Popup/Box/Picture"},
                {"doubleButton", at + "Popup/Box/Double"},
                {"profile", kCanvas + "UserProfile"},
                {"rewardPictures", pictures},
                {"rewardNames", names},
                {"rewardMessages", messages}});
    // The close button shows after a second; a first visit and a return greet differently.
    panel.Add(J{{"type", "crossbnt"}, {"btn", b + "Close"}, {"time", 1.0}});
    panel.Add(J{{"type", "ActiveObj"},
                {"Text1", b + "Welcome/First"},
                {"Text2", b + "Welcome/Again"},
                {"obj", b + "Claim/Hint"},
                {"time", 1.5}});
    return panel;
}

// The burst over the coin balance when a daily reward pays coins.
inline Node CoinBurst() {
    Node burst = Picture("CoinBurst", "confetti", kTopRight, {420, 260}, {-200, -160});
    burst.Active(false);
    // Five coins spread from -160 to 160 in steps of 80, alternating between heights 40 and -30.
    // With coins 60 wide the row reaches 190 to each side, inside the 420-wide picture.
    for (int i = 0; i < 5; ++i)
        burst.Child(Picture("Coin" + std::to_string(i), "coin", kCentre, {60, 60},
                            {-160.0f + 80.0f * static_cast<float>(i), i % 2 == 0 ? 40.0f : -30.0f}));
    burst.Add(J{{"type", "Animator"}, {"controller", "Burst"}});
    burst.Add(J{{"type", "objdisable"}, {"time", 0.75}}); // fades ("Close"), then goes
    return burst;
}

// --- the profile editor -------------------------------------------------------------------------

inline const std::array<const char*, 12> kCountries{"USA",    "UK",    "GERMANY", "FRANCE",
                                                    "BRAZIL", "INDIA", "JAPAN",   "MEXICO",
                                                    "SPAIN",  "ITALY", "CANADA",  "KENYA"};
// Matched to kCountries by index, and also to the picture names "flag_0" to "flag_11". A list with
// too few entries would still compile and leave the last ones empty, so extend both tables
// together.
inline const std::array<J, 12> kFlagColours{
    Colour(0.2f, 0.35f, 0.8f),   Colour(0.8f, 0.15f, 0.2f), Colour(0.95f, 0.8f, 0.1f),
    Colour(0.25f, 0.4f, 0.9f),   Colour(0.2f, 0.7f, 0.3f),  Colour(1, 0.6f, 0.2f),
    Colour(0.95f, 0.95f, 0.95f), Colour(0.1f, 0.6f, 0.35f), Colour(0.9f, 0.7f, 0.1f),
    Colour(0.2f, 0.65f, 0.35f),  Colour(0.9f, 0.2f, 0.2f),  Colour(0.15f, 0.5f, 0.2f)};
// The character pictures, as the interface draws them: a trophy, a star, a heart and a badge.
inline const std::vector<std::string> kCharacters{"trophy_driver", "star_driver", "heart_driver",
                                                  "promo_driver"};

// Builds the editor with a single userprofile component on the panel; the name field, the
// countries, the arrows and the accept button all send their events to it.
inline Node ProfilePanel() {
    const std::string at = kCanvas + "UserProfile/";
    const std::string b = at + "Box/";
    Node panel = Picture("UserProfile", "panel_dim", kStretch, {0, 0});
    panel.Active(false);
    // Right of centre: the medium-rectangle advert that opens with it sits in the bottom-left corner.
    const Vec2 size{1300, 840}, offset{290, -40};
    // Backing and box take the same size and offset. Changing one alone would let the backing
    // stick out or uncover part of the box.
    panel.Child(Backing(size, offset));
    Node box = Box(size, "YOUR PROFILE", offset);

    box.Child(Label("NameLabel", "NAME", 40, kTopLeft, {200, 60}, {150, -180}));
    Node name = Picture("Name", "button_grey", kTopLeft, {520, 100}, {520, -180});
    // The two events go to different methods: ChangeText on each change of the text and OnEnd when
    // editing finishes. The name is limited to 16 characters.
    name.Add(J{{"type", "InputField"},
               {"placeholder", "Player"},
               {"characterLimit", 16},
               {"onValueChanged", J::array({Bind(at.substr(0, at.size() - 1), "userprofile.ChangeText")})},
               {"onEndEdit", J::array({Bind(at.substr(0, at.size() - 1), "userprofile.OnEnd")})}});
    box.Child(name);
    // The hint comes a second after the editor opens and goes four seconds later.
    box.Child(Label("Point", "TYPE YOUR NAME", 30, kTopLeft, {520, 44}, {520, -255}, Colour(0.5f, 1, 0.5f))
                  .Active(false)
                  .Add(J{{"type", "objfalse"}, {"time", 4.0}}));

    box.Child(Label("CountryLabel", "COUNTRY", 40, kTopLeft, {300, 60}, {200, -310}));
    J countries = J::array();
    // Lays the countries out in two rows of six: i % 6 is the column and the integer division i /
    // 6 is the row. For i = 8 that is column 2, row 1, so x = 390 and y = -555. The same i picks
    // the name and the colour and is the argument to SelectCountry.
    for (int i = 0; i < static_cast<int>(kCountries.size()); ++i) {
        const float x = 110.0f + 140.0f * static_cast<float>(i % 6);
        const float y = -410.0f - 145.0f * static_cast<float>(i / 6);
        Node c = Picture("Country" + std::to_string(i), "button_grey", kTopLeft, {130, 130}, {x, y});
        c.Add(J{{"type", "Button"},
                {"onClick",
                 J::array({Bind(at.substr(0, at.size() - 1), "userprofile.SelectCountry", J::array({i}))})}});
        // Must be added before the flag and the name, or it would no longer be the first child.
        c.Child(Picture("Mark", "tick", kTopRight, {56, 56}, {-14, -14}).Active(false)); // child 0: the mark
        c.Child(Picture("Flag", "flag_" + std::to_string(i), kCentre, {90, 64}, {0, 15},
                        kFlagColours[static_cast<std::size_t>(i)]));
        c.Child(Label("Name", kCountries[static_cast<std::size_t>(i)], 22, kBottom, {130, 40}, {0, 20}));
        box.Child(c);
        // Pushed in loop order, so the position in this list equals the number that the button
        // passes to SelectCountry.
        countries.push_back(b + "Country" + std::to_string(i));
    }

    Node character = Group("Character", kTopRight, {360, 480}, {-210, -400});
    character.Child(Label("Label", "DRIVER", 40, kTop, {360, 60}, {0, -10}));
    // Begins with the first picture, which is why Back starts hidden while Next is visible: there
    // is nothing before index 0.
    character.Child(Picture("Picture", kCharacters.front(), kCentre, {180, 230}, {0, -10}));
    character.Child(Hidden(Tap("Back", "button_back", "", kLeft, {100, 100}, {50, -10},
                               J::array({Bind(at.substr(0, at.size() - 1), "userprofile.back")}))));
    character.Child(Tap("Next", "button_next", "", kRight, {100, 100}, {-50, -10},
                        J::array({Bind(at.substr(0, at.size() - 1), "userprofile.Next")})));
    box.Child(character);
    box.Child(Tap("Accept", "button_green", "ACCEPT", kBottom, {420, 120}, {0, 85},
                  J::array({Bind(at.substr(0, at.size() - 1), "userprofile.Accept")})));
    panel.Child(box);

    // Keeps the order of kCharacters, so the picture already on show is entry 0 of the list given
    // to the component.
    J pictures = J::array();
    for (const std::string& c : kCharacters)
        pictures.push_back(c);
    panel.Add(J{{"type", "userprofile"},
                {"country", countries},
                {"nextbtn", b + "Character/Next"},
                {"backbtn", b + "Character/Back"},
                {"Acceptbnt", b + "Accept"},
                {"currentimage", b + "Character/Picture"},
                {"Characterimage", pictures},
                {"InputField", b + "Name"}});
    // The hint's two times live in two places: this component on the panel holds the one-second
    // delay and the hint's path, and the one on the hint itself holds the four seconds.
    panel.Add(J{{"type", "objfalse2"}, {"point", b + "Point"}, {"time", 1.0}});
    return panel;
}

// --- the achievements ---------------------------------------------------------------------------

struct AchievementRow {
    const char* title;
    // Shown as text only. It is not passed to a component, so rewording it does not alter when the
    // achievement is earned.
    const char* how;
    // Feeds both the label and the row's component, so the amount shown and the amount handed over
    // cannot differ.
    int reward;
};

// The index is the achievement's identity: it names the row, orders the manager's list and is the
// argument to ClaimAchievement. Reordering the table gives a text and reward another number.
inline const std::array<AchievementRow, 7> kAchievements{{
    {"SPEED DEMON", "Finish a level in 100 seconds or less", 1000},
    {"WARMED UP", "Drive for 10 minutes", 1500},
    {"COLLECTOR", "Own vehicle 2", 2000},
    {"ROAD VETERAN", "Drive for 20 minutes", 3000},
    {"RISING STAR", "Open 4 levels of one environment", 2500},
    {"BIG EARNER", "Earn 50000 coins in levels", 5000},
    {"STUNT MASTER", "Open 14 levels of one environment", 10000},
}};

// Each row carries its own Achievements component, and one AchievementsManager on the panel holds
// the rows in index order and takes the claims.
inline Node AchievementsPanel() {
    const std::string at = kCanvas + "Achievements/";
    const std::string b = at + "Box/";
    Node panel = Picture("Achievements", "panel_dim", kStretch, {0, 0});
    panel.Active(false);
    panel.Child(Backing({1500, 920}, {0, -40}));
    Node box = Box({1500, 920}, "ACHIEVEMENTS", {0, -40});
    // One of two greetings at random.
    Node greeting = Group("Greeting", kTop, {1200, 50}, {0, -140});
    // Active from the start while its partner is not, so one greeting shows even before the random
    // choice; both paths go to the randompanel component.
    greeting.Child(Label("Keep", "KEEP DRIVING TO EARN THEM ALL", 34, kStretch, {0, 0}));
    greeting.Child(Label("Collect", "EVERY ACHIEVEMENT PAYS COINS", 34, kStretch, {0, 0}).Active(false));
    greeting.Add(
        J{{"type", "randompanel"}, {"Panels", J::array({b + "Greeting/Keep", b + "Greeting/Collect"})}});
    box.Child(greeting);
    J rows = J::array();
    for (int n = 0; n < static_cast<int>(kAchievements.size()); ++n) {
        const AchievementRow& a = kAchievements[static_cast<std::size_t>(n)];
        const std::string row = b + "Row" + std::to_string(n) + "/";
        // Rows are 100 high and 102 apart, so a gap of 2 remains: row 0 is at -215 and row 6 at
        // -827. An eighth would be at -929, beyond the 920-high box.
        Node r = Picture("Row" + std::to_string(n), "panel_row", kTop, {1360, 100},
                         {0, -215.0f - 102.0f * static_cast<float>(n)});
        r.Child(Picture("Icon", "trophy", kLeft, {80, 80}, {60, 0}));
        r.Child(Label("Title", a.title, 36, kLeft, {420, 50}, {330, 18}, Colour(1, 0.85f, 0.2f), 3));
        r.Child(Label("How", a.how, 28, kLeft, {620, 40}, {430, -24}, nullptr, 3));
        r.Child(Picture("Coin", "coin", kRight, {50, 50}, {-420, 0}));
        r.Child(Label("Reward", std::to_string(a.reward), 36, kRight, {180, 50}, {-290, 0}, nullptr, 3));
        // Button and "CLAIMED" label share the same place and size, and both start hidden, as does
        // the tick that lies over the trophy. The row's component gets the paths of all three, so
        // only one of button and label should be active at a time.
        r.Child(Hidden(Tap("Claim", "button_green", "CLAIM", kRight, {200, 80}, {-110, 0},
                           J::array({Bind(at.substr(0, at.size() - 1), "AchievementsManager.ClaimAchievement",
                                          J::array({n}))}))));
        r.Child(
            Hidden(Label("Claimed", "CLAIMED", 32, kRight, {200, 80}, {-110, 0}, Colour(0.5f, 0.9f, 0.5f))));
        r.Child(Hidden(Picture("Tick", "tick", kLeft, {70, 70}, {60, 0})));
        r.Add(J{{"type", "Achievements"},
                {"claimButton", row + "Claim"},
                {"claimedImage", row + "Claimed"},
                {"tick", row + "Tick"},
                {"reward", a.reward}});
        box.Child(r);
        rows.push_back(b + "Row" + std::to_string(n));
    }
    // Closes by switching the panel off directly, without going through the manager, and plays the
    // click sound as a second action.
    box.Child(Hidden(Tap("Close", "close", "", kTopLeft, {110, 110}, {60, -60},
                         J::array({Show(at.substr(0, at.size() - 1), false), ClickSound()}))));
    box.Add(J{{"type", "CLOSEBTN"}, {"closebtn", b + "Close"}, {"time", 0.5}});
    // A first opening shows a moment of loading.
    box.Child(Label("Loading", "LOADING...", 40, kBottom, {600, 60}, {0, 10}));
    box.Add(J{{"type", "activeobj"}, {"Obj", J::array({b + "Loading"})}});
    panel.Child(box);
    // Two of these paths lead outside the panel: the red dot that AddMainPanelButtons puts on the
    // achievements button, and the coin text in the coins bar. Renaming either node means changing
    // it here as well.
    panel.Add(J{{"type", "AchievementsManager"},
                {"achievements", rows},
                {"notification", kCanvas + "MainPanel/AchievementsButton/Mark"},
                {"coinsText", kCanvas + "CoinsBar/CoinsText"}});
    return panel;
}

// --- the gift button and its coin shower ----------------------------------------------------------

inline constexpr int kShowerCoins = 10;
// Six gifts, each a whole number of coins per coin of the shower.
inline J GiftValues() { return J::array({200, 300, 500, 700, 1000, 1500}); }

// The shower flies from the gift button (`from`, a centre offset on the canvas) to the coin balance
// (`to`); both are marker elements so that their places on screen are their positions.
inline Node CoinShower(const std::string& at, const std::string& packPath, Vec2 from, Vec2 to) {
    // The root and the two markers stay active and only "Coins" is off at the start. The name
    // "GiftShower" is fixed, so one parent can hold only one shower without its paths becoming
    // ambiguous.
    Node root = Group("GiftShower");
    root.Child(Element("From", kCentre, {10, 10}, from));
    root.Child(Element("To", kCentre, {10, 10}, to));
    Node shower = Element("Coins", kCentre, {10, 10});
    shower.Active(false);
    for (int i = 0; i < kShowerCoins; ++i) {
        // The product is a float before the division, so no fraction is lost. Ten coins stand 36
        // degrees apart on an ellipse around the start: with from = (830, 310), coin 0 is at
        // (1000, 310) and coin 5 at about (660, 310).
        const float angle = 6.2831853f * static_cast<float>(i) / kShowerCoins;
        Node coin = Picture("Coin" + std::to_string(i), "coin", kCentre, {70, 70},
                            {from.x + 170.0f * std::cos(angle), from.y + 120.0f * std::sin(angle)});
        coin.Add(J{{"type", "SaveCoinStartingPos"}});
        shower.Child(coin);
    }
    shower.Add(J{{"type", "AudioSource"}, {"clip", "cash"}, {"playOnAwake", false}});
    // Refers back to the gift button through "Pack", while the button's GiftPack refers to this
    // node through "CashControll". The two must be created under the same parent path.
    shower.Add(J{{"type", "CashCollectionControll"},
                 {"TargetPosition", at + "GiftShower/To"},
                 {"StartingPosition", at + "GiftShower/From"},
                 {"Pack", packPath}});
    root.Child(shower);
    return root;
}

// The gift button: `at` is the path of its parent with a trailing slash; `popup` is free drive's
// gift pop-up (the garage has none: its own button stands in).
inline Node GiftButton(const std::string& at, Anchor anchor, Vec2 offset, const std::string& popup) {
    // The node's own path, spelled before the node exists; it must end in the name passed to Tap
    // just below, because the action and both text fields are found through it.
    const std::string self = at + "Giftpack";
    Node gift = Tap("Giftpack", "gift", "", anchor, {170, 170}, offset,
                    J::array({Bind(self, "GiftPack.WatchVideoAd")}));
    gift.Child(Label("Timer", "01:10", 34, kBottom, {200, 50}, {0, -20}));
    gift.Child(Label("Coins", "0", 30, kTop, {200, 44}, {0, 18}, Colour(1, 0.85f, 0.2f)));
    gift.Add(J{{"type", "Animator"}, {"controller", "Blink"}});
    gift.Add(J{{"type", "GiftPack"},
               {"timerText", self + "/Timer"},
               {"CoinText", self + "/Coins"},
               {"Climesprite", "gift_ready"},
               {"Climesprite1", "gift"},
               {"Giftvalue", GiftValues()},
               {"watchvideono", 12},
               {"Giftpop", popup},
               {"CashControll", at + "GiftShower/Coins"}});
    return gift;
}

// On a menu panel at `at` ("Canvas/Garage/"): the gift button in its top-right corner and its shower.
inline void AddGift(Node& panel, const std::string& at) {
    panel.Child(GiftButton(at, kTopRight, {-130, -260}, at + "Giftpack")); // its coins under the balance
    // The start and end are typed in by hand, not derived from the button's offset above, so
    // moving the button means adjusting the first pair too.
    panel.Child(CoinShower(at, at + "Giftpack", {830, 310}, {655, 465}));
}

// --- the menu hooks -------------------------------------------------------------------------------

// The main panel's profile, achievements and test buttons and its decorations.
inline void AddMainPanelButtons(Node& panel) {
    // The node passed in has to be the "MainPanel" directly under the canvas, since the showcase
    // paths and the achievements manager's dot rely on that location.
    const std::string at = kCanvas + "MainPanel/";
    panel.Child(Tap("ProfileButton", "button_blue", "PROFILE", kCentre, {220, 200}, {-800, -300},
                    J::array({Show(kCanvas + "UserProfile", true), ClickSound()})));
    Node achievements = Tap("AchievementsButton", "achievements", "", kCentre, {200, 200}, {800, -300},
                            J::array({Show(kCanvas + "Achievements", true), ClickSound()}));
    // Inactive until there is something to report; AchievementsPanel passes this node's path to
    // its manager as "notification".
    achievements.Child(
        Picture("Mark", "dot", kTopRight, {50, 50}, {-20, -20}, Colour(0.9f, 0.15f, 0.2f)).Active(false));
    Node fresh = Label("New", "NEW!", 34, kTop, {200, 50}, {0, 30}, Colour(0.4f, 1, 0.4f));
    fresh.Add(J{{"type", "panelfalse"}, {"time", 6.0}});
    achievements.Child(fresh);
    panel.Child(achievements);
    panel.Child(Tap("AdsTest", "button_grey", "ADS TEST", kBottomRight, {240, 70}, {-140, 50},
                    J::array({Bind(kMenu, "MainMenu.ShowMaxDebugger")})));

    // A random car of five on show (a photograph of it on the showroom stand), still while the
    // guide hints run.
    Node showcase = Group("Showcase", kCentre, {440, 260}, {-620, 60});
    J cars = J::array();
    // The five cars use the picture numbers 1, 3, 5, 7 and 9, from 2 * i + 1. They fill the same
    // area and all start inactive, and RandomNo receives their paths to choose from.
    for (int i = 0; i < 5; ++i) {
        const std::string car = "Car" + std::to_string(i);
        showcase.Child(Picture(car, offers::CarPicture(2 * i + 1), kStretch, {0, 0}).Active(false));
        cars.push_back(at + "Showcase/" + car);
    }
    showcase.Add(J{{"type", "RandomNo"}, {"MeshRenderers", cars}});
    showcase.Add(J{{"type", "Animator"}, {"controller", "Idle"}});
    showcase.Add(J{{"type", "anim"}});
    panel.Child(showcase);
    // Other games, one at a time; a stand-in picture until there is a network.
    Node promos = Group("Promos", kCentre, {300, 300}, {620, 60});
    // The three buttons lie exactly on top of each other and run the same action, so
    // ShowRandomButton has to leave just one visible.
    for (int i = 0; i < 3; ++i)
        promos.Child(Tap("Promo" + std::to_string(i), "promo", "", kStretch, {0, 0}, {0, 0},
                         J::array({Bind(kMenu, "MainMenu.AD2")})));
    promos.Add(J{{"type", "ShowRandomButton"}});
    panel.Child(promos);
    // Has the same place and size as the promo group, so it stands in for the group rather than
    // beside it.
    Node offline = Picture("PromoOffline", "button_grey", kCentre, {300, 300}, {620, 60});
    offline.Add(J{{"type", "Logo"}});
    panel.Child(offline);
    Node tap = Label("TapHint", "TAP PLAY TO START", 40, kCentre, {800, 60}, {0, 80}, Colour(1, 1, 1, 0.8f));
    tap.Add(J{{"type", "btndisactive"}});
    panel.Child(tap);
}

// The path has no trailing slash here, unlike in the other panels, so it serves directly as the
// button's target and the report's path adds "/Box/Report".
inline Node MediationPanel() {
    const std::string at = kCanvas + "MediationState";
    Node panel = Picture("MediationState", "panel_dim", kStretch, {0, 0});
    panel.Active(false);
    panel.Child(Backing({1200, 700}));
    Node box = Box({1200, 700}, "MEDIATION STATE");
    // Left empty for the panel's component, which receives this label's path as "report".
    box.Child(Label("Report", "", 40, kCentre, {1000, 420}, {0, -20}, nullptr, 3));
    box.Child(Tap("Close", "close", "", kTopRight, {110, 110}, {-60, -60},
                  J::array({Bind(at, "MediationStatePanel.Close")})));
    panel.Child(box);
    panel.Add(J{{"type", "MediationStatePanel"}, {"report", at + "/Box/Report"}});
    return panel;
}

// The menu's meta-game panels, drawn over the other panels.
inline void AddMenuPanels(Node& canvas) {
    // Call this after the other panels have been added, as the drawing order depends on it. A path
    // may name a panel added later, as the daily panel does with the profile, because at this
    // stage it is only text.
    canvas.Child(CoinBurst());
    canvas.Child(AchievementsPanel());
    canvas.Child(DailyPanel());
    canvas.Child(ProfilePanel());
    canvas.Child(MediationPanel());
}

// Sets five fields of the menu controller by key: it replaces those already present and leaves the
// others alone. The double button is also known to DailyRewardsPanel, so moving it means updating
// both.
inline void AddMenuFields(J& controller) {
    controller["dailyrewardp"] = kCanvas + "DailyReward";
    controller["coinsparticles"] = kCanvas + "CoinBurst";
    controller["doublerewardbtn"] = kCanvas + "DailyReward/Popup/Box/Double";
    controller["UserProfile"] = kCanvas + "UserProfile";
    controller["mediationPanel"] = kCanvas + "MediationState";
}

// --- the gameplay screen ------------------------------------------------------------------------

// The gift button of the gameplay screen (not offered in parking), its shower, and the free-drive
// pop-up's watch button.
inline void AddGameplayGift(Node& canvas) {
    const std::string at = kCanvas;
    // The canvas itself is the parent here, so the button's path is "Canvas/Giftpack".
    // AddGiftPopupButtons writes that path out again for its watch button.
    Node gift = GiftButton(at, kTopRight, {-120, -265}, at + "GiftPanel");
    gift.Active(false);
    gift.Add(J{{"type", "btnoff"}});
    canvas.Child(gift);
    canvas.Child(CoinShower(at, at + "Giftpack", {840, 100}, {-890, 480}));
}

// The popup must be the "GiftPanel" under the canvas and needs a child called "NoThanks" from
// elsewhere, because the timer component below refers to it.
inline void AddGiftPopupButtons(Node& popup) {
    const std::string at = kCanvas + "GiftPanel/";
    popup.Child(
        Label("Text", "YOUR GIFT IS READY! WATCH A VIDEO TO OPEN IT.", 52, kCentre, {1400, 120}, {0, 120}));
    // Calls the same method on the same object as the gift button, so both routes to the video
    // share one handler.
    popup.Child(Tap("Watch", "button_video", "OPEN GIFT", kBottom, {380, 120}, {0, 300},
                    J::array({Bind(kCanvas + "Giftpack", "GiftPack.WatchVideoAd")})));
    popup.Add(J{{"type", "crossbtnactive"},
                {"Starts", kCanvas + "HUD/Top/LevelText"},
                {"Coins", kCanvas + "HUD/Top/CoinsText"},
                {"cross", at + "NoThanks"},
                {"time", 1.0}});
}

// Five stars on the rating prompt; `at` is its path with a trailing slash. The pictures that the
// prompt hid come back after rating, with a row of stars on the reward panel.
inline void AddRatingStars(Node& prompt, const std::string& at, const std::string& rewardedPanel,
                           const std::string& promo, const std::string& racePromo) {
    // The prompt's own path, used as the target of the star buttons; the argument must therefore
    // not be empty and must end in exactly one slash.
    const std::string self = at.substr(0, at.size() - 1);
    J stars = J::array();
    for (int i = 0; i < 5; ++i) {
        const float x = -360.0f + 180.0f * static_cast<float>(i);
        Node button = Picture("Star" + std::to_string(i), "star", kCentre, {160, 160}, {x, -60},
                              Colour(0.3f, 0.3f, 0.36f));
        // Passes the zero-based index: the first star sends 0 and the fifth sends 4, not 1 to 5.
        button.Add(J{{"type", "Button"}, {"onClick", J::array({Bind(self, "rateing.rate", J::array({i}))})}});
        // A bright copy over the dark star, inactive at first. The lit copies are listed from left
        // to right, so entry i belongs to the button that sends i.
        button.Child(Picture("Lit", "star", kStretch, {0, 0}).Active(false));
        prompt.Child(button);
        stars.push_back(at + "Star" + std::to_string(i) + "/Lit");
    }
    prompt.Add(J{{"type", "Animator"}, {"controller", "Scale"}});
    // The reward panel's path is given without a trailing slash, unlike the prompt's. The last
    // field is a list with one entry, the row that RatedStars builds.
    prompt.Add(J{{"type", "rateing"},
                 {"stars", stars},
                 {"GtModels", promo},
                 {"GtModels1", racePromo},
                 {"StarsAmi", J::array({rewardedPanel + "/RatedStars"})}});
}

// The caller must add this row directly under the reward panel that it names to AddRatingStars, or
// the "/RatedStars" path there leads nowhere. The stars run from -240 to 240 in steps of 120.
inline Node RatedStars() {
    Node row = Group("RatedStars", kTop, {600, 100}, {0, -120});
    row.Active(false);
    for (int i = 0; i < 5; ++i)
        row.Child(Picture("Star" + std::to_string(i), "star", kCentre, {90, 90}, {-240.0f + 120.0f * i, 0}));
    return row;
}

} // namespace levelgen::metagame
