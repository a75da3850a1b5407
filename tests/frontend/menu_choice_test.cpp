// What the mode and environment panels store and open, their locks, and what the menu reopens
// after a level run.
#include "MenuFixture.h"

#include "engine/media/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <map>

namespace menu_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;

const std::string kCanvas = "/Canvas/";

TEST_F(MenuTest, EachModeButtonSetsItsGameTypeAndOpensItsPanel) {
    struct Case {
        int button;
        // The type usually equals the button number, but button 12 is a second way into type 1,
        // the free mode.
        int type;
        const char* name;
        const char* opens; // panel under the canvas, or "GamePlay" for a level run
    };
    const Case cases[] = {
        {0, 0, "Challenge Mode", "EnvironmentPanel"},
        {2, 2, "Multiplayer Mode", "EnvironmentPanel"},
        {3, 3, "MagaRamp Mode", "EnvironmentPanel"},
        {4, 4, "GtStunt Mode", "EnvironmentPanel"},
        {5, 5, "Parking Mode", "ParkingMode Selection"},
        {6, 6, "Gta MagaRamp Mode", "EnvironmentPanel"},
        {7, 7, "Monster Truck Mode", "EnvironmentPanel"},
        {1, 1, "Free Mode", "GamePlay"},
        {12, 1, "Free Mode", "GamePlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode button " + std::to_string(c.button));
        G::CurrentMode = 2;
        OpenMenu();
        Find(kCanvas + "ModePanel").SetActive(true);
        Menu().ModeNo(c.button);
        EXPECT_EQ(G::modeno, c.type);
        EXPECT_EQ(G::ModeName, c.name);
        EXPECT_FALSE(Shown(kCanvas + "ModePanel"));
        EXPECT_FALSE(Shown(kCanvas + "FakeLoading"));
        // Wrapping the name in a std::string compares the text; comparing two char pointers would
        // compare addresses.
        if (std::string(c.opens) == "GamePlay") {
            EXPECT_TRUE(Shown(kCanvas + "LoadingPanel"));
            // The loading panel shows at once, but the scene changes a moment later. The next
            // case's OpenMenu brings the menu back.
            StepSeconds(0.2);
            EXPECT_EQ(Scene(), "GamePlay");
        } else {
            EXPECT_TRUE(Shown(kCanvas + c.opens));
        }
    }
    EXPECT_EQ(G::CurrentMode, 2) << "parking leaves the last environment choice alone";
}

// Parking has no environment to choose, so its button stores sub-mode 16 directly. A garage choice
// of 23 is replaced by vehicle 0, while another choice such as 7 is kept.
TEST_F(MenuTest, ParkingStoresItsSubModeAndDropsOnlyVehicle23) {
    for (int confirmed : {23, 7}) {
        SCOPED_TRACE("garage vehicle " + std::to_string(confirmed));
        // A vehicle confirmed in the garage is kept both here and in the store, so the test sets
        // both to the same number.
        G::SelectVehicle = confirmed;
        state::Set(keys::CurrentVehicle, confirmed);
        OpenMenu();
        Menu().ModeNo(5);
        EXPECT_EQ(state::Get(keys::Mode), 16);
        EXPECT_EQ(state::Get(keys::CurrentVehicle), confirmed == 23 ? 0 : confirmed);
    }
}

// Both values start away from 0, at 9 and 4, so the test can see them being reset.
TEST_F(MenuTest, HeroesStartOnTheFirstCharactersVehicle) {
    state::Set(keys::CurrentVehicle, 9);
    G::currentselectvehicle = 4;
    OpenMenu();
    Menu().ModeNo(6);
    EXPECT_EQ(G::currentselectvehicle, 0);
    EXPECT_EQ(state::Get(keys::CurrentVehicle), 0);
}

TEST_F(MenuTest, AnEnvironmentButtonStoresTheSubModeAndOpensItsLevelPanelLater) {
    struct Case {
        int type, button, subMode;
        double after; // seconds until the level panel shows; 0: a level run starts at once
        const char* panel;
    };
    // The stored sub-mode is the button plus a start that depends on the game type: 0 for type 0,
    // 4 for type 2, 8 for type 3, 12 for type 4, 17 for type 6 and 18 for type 7. So type 3 with
    // button 2 gives 10. Types 6 and 7 overlap: 20 is button 3 of one and button 2 of the other.
    const Case cases[] = {
        {0, 0, 0, 3, "Sunny Selection"},
        {2, 1, 5, 2, "Multiplayer Mountain Selection"},
        {3, 2, 10, 3, "MagaRamp City Selection"},
        {4, 3, 15, 3, "GtStunt Night Selection"},
        {3, 4, 4, 3, "Multiplayer Sunny Selection"}, // a button beyond the four is stored as it is
        {7, 1, 19, 0, nullptr},                      // the monster truck starts at once in its own sub-mode
        {7, 3, 21, 0, nullptr},
        {6, 3, 20, 0, nullptr},
        {6, 0, 17, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " button " + std::to_string(c.button));
        OpenMenu();
        // The game type is set directly instead of through ModeNo, and before the panel opens,
        // because the panel picks its locks from it on opening.
        G::modeno = c.type;
        Find(kCanvas + "EnvironmentPanel").SetActive(true);
        Menu().SelectMode(c.button);
        EXPECT_EQ(state::Get(keys::Mode), c.subMode);
        EXPECT_EQ(G::CurrentMode, c.subMode);
        EXPECT_FALSE(Shown(kCanvas + "EnvironmentPanel"));
        // A null panel marks the types that go straight into a level run, so there is no level
        // panel to wait for.
        if (!c.panel) {
            StepSeconds(0.2);
            EXPECT_EQ(Scene(), "GamePlay");
            continue;
        }
        EXPECT_TRUE(Shown(kCanvas + "FakeLoading"));
        // The two steps bracket the delay: with 3 seconds the panel must still be hidden at 2.9
        // and be up at 3.1.
        StepSeconds(c.after - 0.1);
        EXPECT_FALSE(Shown(kCanvas + c.panel));
        StepSeconds(0.2);
        EXPECT_TRUE(Shown(kCanvas + c.panel));
        EXPECT_FALSE(Shown(kCanvas + "FakeLoading")) << "the level panel ends the fake loading";
    }
}

TEST_F(MenuTest, AMonsterTruckEnvironmentPlaysItsFurthestOpenLevel) {
    OpenMenu();
    G::modeno = 7;
    // Button 2 of type 7 is sub-mode 20, so this is the count that decides the level started: 4
    // open levels give level 4.
    state::Set(keys::ModeLevelsUnlocked(20), 4);
    Find(kCanvas + "EnvironmentPanel").SetActive(true);
    Menu().SelectMode(2);
    EXPECT_EQ(state::Get(keys::Mode), 20);
    EXPECT_EQ(state::Get(keys::LevelNo), 4);
    state::Set(keys::ModeLevelsUnlocked(18), 99); // a damaged count still names a level
    OpenMenu();
    G::modeno = 7;
    // Button 0 of type 7 is sub-mode 18, whose count was just set to 99. The level is held at 29
    // instead of following the count.
    Menu().SelectMode(0);
    EXPECT_EQ(state::Get(keys::LevelNo), 29);
}

TEST_F(MenuTest, ASubModeWithoutAPanelLeavesTheFakeLoadingToEndByItself) {
    OpenMenu();
    G::modeno = 3;
    Find(kCanvas + "EnvironmentPanel").SetActive(true);
    // A number beyond the four buttons is stored unchanged, and no level panel belongs to 21. The
    // environment panel therefore stays up and no level starts, although type 7 does start a run
    // in sub-mode 21: the game type decides that, not the stored number.
    Menu().SelectMode(21);
    EXPECT_EQ(state::Get(keys::Mode), 21);
    EXPECT_TRUE(Shown(kCanvas + "EnvironmentPanel"));
    EXPECT_TRUE(Shown(kCanvas + "FakeLoading"));
    // Elsewhere a level panel ends the fake loading after two or three seconds. Four seconds
    // leaves room for it to run out without one.
    StepSeconds(4);
    EXPECT_FALSE(Shown(kCanvas + "FakeLoading"));
    EXPECT_EQ(Scene(), "menu");
}

// Which of the three environment locks (second, third, fourth environment) stay up.
TEST_F(MenuTest, EnvironmentLocksOpenWithTheGameTypesProgress) {
    struct Case {
        const char* what;
        int type;
        std::map<int, int> unlocked; // sub-mode -> highest open level
        bool locked[3];
    };
    const Case cases[] = {
        {"fresh career", 0, {}, {true, true, true}},
        {"career 9", 0, {{0, 9}}, {true, true, true}},
        {"career 10", 0, {{0, 10}}, {false, true, true}},
        {"mountain 15, sunny 3", 0, {{1, 15}, {0, 3}}, {false, false, true}},
        {"city 25", 0, {{2, 25}}, {false, false, false}},
        {"race sunny 5", 2, {{4, 5}}, {false, false, false}},
        {"race sunny 4", 2, {{4, 4}, {5, 9}}, {true, true, true}},
        {"mega ramp mountain 10", 3, {{9, 10}}, {false, false, true}},
        {"mega ramp sunny 15", 3, {{8, 15}}, {false, false, false}},
        {"gt stunt sunny 5", 4, {{12, 5}}, {false, false, false}},
        {"heroes", 6, {}, {false, false, false}},
        {"monster truck", 7, {{0, 60}}, {true, true, true}},
    };
    const char* const locks[] = {"MountainLock", "CityLock", "NightLock"};
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every count from 0 to 15 is written for each case, with 0 for those the case does not
        // name, so progress from the case before cannot open a lock.
        for (int n = 0; n < 16; ++n)
            state::Set(keys::ModeLevelsUnlocked(n), c.unlocked.count(n) ? c.unlocked.at(n) : 0);
        // The locks are worked out when the panel is switched on, so the counts and the game type
        // must be in place first. The menu itself need not be reopened.
        G::modeno = c.type;
        Find(kCanvas + "EnvironmentPanel").SetActive(true);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Shown(kCanvas + "EnvironmentPanel/" + locks[k]), c.locked[k]) << locks[k];
        EXPECT_FALSE(Shown(kCanvas + "EnvironmentPanel/Loading"));
        Find(kCanvas + "EnvironmentPanel").SetActive(false); // every opening starts from all locks up
    }
}

TEST_F(MenuTest, LockPicturesSayWhatEachGameTypeAsksFor) {
    const auto sprite = [&](const char* lock) {
        return Find(kCanvas + "EnvironmentPanel/" + lock).GetComponent<engine::ui::Image>()->sprite;
    };
    OpenMenu();
    const std::map<int, std::vector<std::string>> expected{{0, {"lock_10", "lock_15", "lock_25"}},
                                                           {2, {"lock_5", "lock_5", "lock_5"}},
                                                           {3, {"lock_5", "lock_10", "lock_15"}}};
    for (const auto& [type, sprites] : expected) {
        // The pictures are also chosen as the panel opens, so the type is set first and the panel
        // is closed again before the next type. The number in each picture's name is the level
        // asked for, such as 10, 15 and 25 for the career.
        G::modeno = type;
        Find(kCanvas + "EnvironmentPanel").SetActive(true);
        EXPECT_EQ((std::vector<std::string>{sprite("MountainLock"), sprite("CityLock"), sprite("NightLock")}),
                  sprites)
            << "game type " << type;
        Find(kCanvas + "EnvironmentPanel").SetActive(false);
    }
}

TEST_F(MenuTest, TheModeLockOpensForGoodOnceACareerEnvironmentHasFiveLevels) {
    const std::string lock = kCanvas + "ModePanel/MonsterTruckLock";
    OpenMenu();
    // Sub-mode 3 is the career's fourth environment. Four levels there are one short and five are
    // enough, and the panel is closed and reopened because the lock is decided on opening.
    state::Set(keys::ModeLevelsUnlocked(3), 4);
    Find(kCanvas + "ModePanel").SetActive(true);
    EXPECT_TRUE(Shown(lock));
    Find(kCanvas + "ModePanel").SetActive(false);
    state::Set(keys::ModeLevelsUnlocked(3), 5);
    Find(kCanvas + "ModePanel").SetActive(true);
    EXPECT_FALSE(Shown(lock));
}

TEST_F(MenuTest, AfterALevelRunTheMenuOpensWhatTheRunAskedFor) {
    struct Case {
        const char* what;
        bool nextbtn, levelscomplete;
        int carcounter, currentMode;
        std::vector<std::string> shown; // panels up besides the always-present ones
    };
    // The three requests are independent. The next-level flag opens the level panel of the current
    // sub-mode, the complete flag opens the mode panel, and a counter above 3 opens the garage, so
    // all three can be up together. The main panel shows when none of them opened anything, as
    // with sub-modes 16 and -3, which have no level panel here.
    const Case cases[] = {
        {"nothing asked", false, false, 0, 0, {"MainPanel"}},
        {"next level", true, false, 0, 10, {"MagaRamp City Selection"}},
        {"next level after parking", true, false, 0, 16, {"MainPanel"}},
        {"next level, bad sub-mode", true, false, 0, -3, {"MainPanel"}},
        {"sub-mode complete", false, true, 0, 0, {"ModePanel"}},
        {"garage", false, false, 5, 0, {"Garage"}},
        {"three next presses", false, false, 3, 0, {"MainPanel"}},
        {"all at once", true, true, 4, 2, {"City Selection", "ModePanel", "Garage"}},
    };
    const char* const panels[] = {"MainPanel",      "ModePanel",       "Garage", "MagaRamp City Selection",
                                  "City Selection", "EnvironmentPanel"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        G::nextbtn = c.nextbtn;
        G::levelscomplete = c.levelscomplete;
        G::Carcounter = c.carcounter;
        G::CurrentMode = c.currentMode;
        G::GameplayScreen = true;
        OpenMenu();
        // The whole list is checked for each case, so a panel that opens without being asked for
        // fails the test too.
        for (const char* p : panels) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), p) != c.shown.end();
            EXPECT_EQ(Shown(kCanvas + p), expected) << p;
        }
        EXPECT_FALSE(G::nextbtn);
        EXPECT_FALSE(G::levelscomplete);
        // The flags are used up by one opening, but a counter of 3 or less is kept so that it can
        // go on growing. Above 3 it starts again from 0.
        EXPECT_EQ(G::Carcounter, c.carcounter > 3 ? 0 : c.carcounter);
        EXPECT_FALSE(G::GameplayScreen);
    }
}

TEST_F(MenuTest, ThePrivacyNoticeIsUpUntilItIsAcceptedOnce) {
    OpenMenu();
    EXPECT_TRUE(Shown(kCanvas + "PrivacyPolicy"));
    Click(kCanvas + "PrivacyPolicy/Box/Accept");
    OpenMenu();
    EXPECT_FALSE(Shown(kCanvas + "PrivacyPolicy"));
    // Acceptance means exactly 1. Another non-zero value such as 2 brings the notice back.
    state::Set(keys::PRIVACYPOLICEY, 2);
    OpenMenu();
    EXPECT_TRUE(Shown(kCanvas + "PrivacyPolicy"));
}

TEST_F(MenuTest, CoinsShowAtOnceAndTheStoredSoundSetsTheVolume) {
    state::Set(keys::Coins, 250);
    state::Set(keys::Sound, 0);
    OpenMenu();
    // This is a reference to the label's own string, so the last check sees the new text without
    // another lookup. It must not be used after the menu is opened again.
    const auto& text = Find(kCanvas + "CoinsBar/CoinsText").GetComponent<engine::ui::Text>()->text;
    EXPECT_EQ(text, "250");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(state::Get(keys::Sound), 0) << "a stored choice is kept";
    state::Set(keys::Coins, 1250);
    // The store was changed with the menu already open, and one frame is enough for the label to
    // follow.
    Step();
    EXPECT_EQ(text, "1250");
}

TEST_F(MenuTest, BackButtonsLeadWhereTheyShould) {
    OpenMenu();
    Click(kCanvas + "PrivacyPolicy/Box/Accept");
    Click(kCanvas + "MainPanel/PlayButton");
    // The play button leads to the garage after about three seconds, so its Back button cannot be
    // used earlier.
    StepSeconds(3.1);
    Click(kCanvas + "Garage/Back");
    EXPECT_TRUE(Shown(kCanvas + "MainPanel"));
    EXPECT_FALSE(Shown(kCanvas + "Garage"));

    Find(kCanvas + "ModePanel").SetActive(true);
    Click(kCanvas + "ModePanel/Back");
    EXPECT_TRUE(Shown(kCanvas + "MainPanel"));
    EXPECT_FALSE(Shown(kCanvas + "ModePanel"));

    // Back from the environment panel goes up one level to the mode panel, not all the way to the
    // main panel.
    Find(kCanvas + "EnvironmentPanel").SetActive(true);
    Click(kCanvas + "EnvironmentPanel/Back");
    EXPECT_TRUE(Shown(kCanvas + "ModePanel"));
    EXPECT_FALSE(Shown(kCanvas + "EnvironmentPanel"));
}

// Two buttons of one panel with the same words would leave the player guessing which to press
// (rows of a list, each with its own button, lie deeper than the panel's own buttons).
TEST_F(MenuTest, NoMenuPanelHasTwoButtonsWithTheSameLabel) {
    OpenMenu();
    for (engine::Transform* panel : Find("/Canvas").transform().children()) {
        // The map starts empty for each panel, so the same word may appear on buttons of different
        // panels.
        std::map<std::string, std::string> byLabel;
        for (engine::Transform* t : panel->children()) {
            if (!t->gameObject().GetComponent<engine::ui::Button>()) continue;
            // The label joins the texts directly under the button, so two buttons that share one
            // word but differ in another still count as different.
            std::string label;
            for (engine::Transform* child : t->children())
                if (const auto* text = child->gameObject().GetComponent<engine::ui::Text>()) label += text->text;
            // Buttons with a picture and no words have an empty label. Without this skip, two of
            // them in one panel would count as duplicates.
            if (label.empty()) continue;
            // emplace keeps the first button stored under a label. For a repeated label, fresh is
            // false and at->second still names that first button, so the message can name both.
            const auto [at, fresh] = byLabel.emplace(label, t->gameObject().name);
            EXPECT_TRUE(fresh) << panel->gameObject().name << ": " << at->second << " and "
                               << t->gameObject().name << " both say " << label;
        }
    }
}

} // namespace
} // namespace menu_test
