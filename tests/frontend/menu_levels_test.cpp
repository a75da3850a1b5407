// The level panels: locks, the next level's mark and the strip's glide from stored progress, the
// rewarded skip and coin offer through the simulated ad network, leaving and bad stored values.
#include "MenuFixture.h"

#include "engine/core/Transform.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <climits>

namespace menu_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;

// Drives the level panels from stored progress to what the player sees and can press. A test
// stores a sub-mode and its unlocked count, activates the panel, and reads back locks, marks,
// skips and the strip's target. The later tests press the panel's buttons and step time, so that
// loads, fake loading and simulated videos can run their course. G carries state between the
// steps: `levelmode` gives the panel's group, `modeno` the way back, and `watchvideo` the reward a
// video is for.
const std::string kCanvas = "/Canvas/";

// What a panel offers at one moment, as ascending level indices counted from 0, so that a whole
// strip can be compared with one expected list.
struct PanelState {
    std::vector<int> open;        // levels whose buttons can be pressed
    std::vector<int> highlighted; // levels marked as the next to play
    std::vector<int> skips;       // levels offering a skip
};

class LevelPanelTest : public MenuTest {
protected:
    // Opens the level panel of `subMode` with `unlocked` stored for it.
    frontend::LevelSelection& Open(const std::string& panel, int subMode, int unlocked) {
        // Both values go into the store before the panel is activated, because callers read the
        // panel right after this call with no frame in between.
        state::Set(keys::Mode, subMode);
        state::Set(keys::ModeLevelsUnlocked(subMode), unlocked);
        Find(kCanvas + panel).SetActive(true);
        return Levels(panel);
    }
    // Reads the strip button by button. Child 0 of a button is its highlight and child 1 its lock;
    // the checks inside also hold the lock to the button's `interactable` and the highlight to its
    // Animator, so a panel that contradicts itself fails even when the lists match.
    PanelState Read(frontend::LevelSelection& levels) {
        PanelState s;
        for (int k = 0; k < static_cast<int>(levels.levelButtons.size()); ++k) {
            engine::ui::Button& b = *levels.levelButtons[static_cast<std::size_t>(k)];
            const bool locked = b.transform().GetChild(1).gameObject().activeSelf();
            EXPECT_EQ(locked, !b.interactable) << "level " << k << ": its lock and its button disagree";
            if (b.interactable) s.open.push_back(k);
            const bool marked = b.transform().GetChild(0).gameObject().activeSelf();
            EXPECT_EQ(marked, static_cast<bool>(b.gameObject().GetComponent<engine::Animator>()->enabled));
            if (marked) s.highlighted.push_back(k);
            // SkipLevelbtn runs parallel to levelButtons, so the same index names the same level.
            if (levels.SkipLevelbtn[static_cast<std::size_t>(k)]->activeSelf()) s.skips.push_back(k);
        }
        return s;
    }
    // Levels 0 to `last` inclusive: Upto(5) holds six entries.
    static std::vector<int> Upto(int last) {
        std::vector<int> v;
        for (int k = 0; k <= last; ++k)
            v.push_back(k);
        return v;
    }
};

TEST_F(LevelPanelTest, StoredProgressSetsLocksMarkScrollAndSkip) {
    struct Case {
        const char* panel;
        int subMode, unlocked;
        bool online;
        std::vector<int> open, highlighted, skips;
        float target;
    };
    // A stored count n opens levels 0 to n, marks n and offers the skip on n + 1, held to the end
    // of the strip. With 58 of 60 levels the mark is on 58 and the skip on 59; with 59 there is no
    // level left to skip to, and 60 still marks 59. Without a network no skip is offered. The
    // scroll target stops growing near the end: 58, 59 and 60 share -34510.
    const Case cases[] = {
        {"Sunny Selection", 0, 0, true, {0}, {0}, {1}, 0},
        {"Sunny Selection", 0, 0, false, {0}, {0}, {}, 0},
        {"Sunny Selection", 0, 5, true, Upto(5), {5}, {6}, -2870},
        {"Sunny Selection", 0, 60, true, Upto(59), {59}, {}, -34510},
        {"Sunny Selection", 0, 58, true, Upto(58), {58}, {59}, -34510},
        {"Sunny Selection", 0, 59, true, Upto(59), {59}, {}, -34510},
        {"Multiplayer Sunny Selection", 4, 10, true, Upto(9), {9}, {}, -5150},
        {"MagaRamp Sunny Selection", 8, 19, true, Upto(19), {19}, {}, -12090},
        {"ParkingMode Selection", 16, 12, true, Upto(12), {12}, {13}, -7465},
        // Damaged progress: level 0 stays open, a huge count opens all and marks none.
        {"Sunny Selection", 0, -7, true, {0}, {0}, {1}, 0},
        {"Sunny Selection", 0, INT_MAX, true, Upto(59), {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " with " + std::to_string(c.unlocked) +
                     (c.online ? "" : " offline"));
        OpenMenu();
        // The network state changes before the panel opens, and the step lets the menu run a frame
        // with it first.
        platform->reachability().Set(c.online);
        Step();
        frontend::LevelSelection& levels = Open(c.panel, c.subMode, c.unlocked);
        const PanelState s = Read(levels);
        EXPECT_EQ(s.open, c.open);
        EXPECT_EQ(s.highlighted, c.highlighted);
        EXPECT_EQ(s.skips, c.skips);
        EXPECT_EQ(levels.value, c.target);
    }
}

TEST_F(LevelPanelTest, TheGroupOfAPanelWithAnotherNameIsTheOneLastOpened) {
    OpenMenu();
    // With the group left at 60 levels, a count of 10 is not held to the strip's ten levels, so
    // the mark would belong to level 10 and no button gets it. With group 1 below, the same count
    // is held to 9, the last level.
    G::levelmode = 0; // a career panel was the last to set it: 60 levels
    frontend::LevelSelection& levels = Open("Multiplayer Mountain Selection", 5, 10);
    EXPECT_EQ(G::levelmode, 0);
    EXPECT_EQ(Read(levels).highlighted, std::vector<int>{}) << "level 10 of a ten-level strip does not exist";
    // Closed first, so that the next Open activates the panel anew and it reads the changed group.
    Find(kCanvas + "Multiplayer Mountain Selection").SetActive(false);
    G::levelmode = 1;
    EXPECT_EQ(Read(Open("Multiplayer Mountain Selection", 5, 10)).highlighted, std::vector<int>{9});
}

TEST_F(LevelPanelTest, TheStripGlidesTowardsItsTargetForAboutASecondAndStops) {
    OpenMenu();
    frontend::LevelSelection& levels = Open("Sunny Selection", 0, 20);
    const engine::Transform& strip = *levels.rect;
    EXPECT_EQ(strip.localPosition().x, 0.0f);
    StepSeconds(0.5);
    const float halfway = strip.localPosition().x;
    // Half of the way to -12090 is about -6045, and the band leaves room for the glide not being
    // even.
    EXPECT_LT(halfway, -5000.0f);
    EXPECT_GT(halfway, -7000.0f);
    StepSeconds(1.0);
    const float rest = strip.localPosition().x;
    EXPECT_TRUE(levels.stoprect);
    // The strip may come to rest a little short of its target: the accepted band runs from about
    // -12150 to -11425.
    EXPECT_NEAR(rest, -12090.0f * 0.975f, 12090.0f * 0.03f);
    StepSeconds(1.0);
    // Compared exactly, since a stopped strip must not drift at all.
    EXPECT_EQ(strip.localPosition().x, rest);

    // Opening again starts from the left end.
    Find(kCanvas + "Sunny Selection").SetActive(false);
    Find(kCanvas + "Sunny Selection").SetActive(true);
    // No frame has run since the activation, so the return to the left end happens in the
    // activation itself.
    EXPECT_EQ(strip.localPosition().x, 0.0f);
    EXPECT_FALSE(levels.stoprect);

    // Three or fewer open levels: no glide at all.
    Find(kCanvas + "Sunny Selection").SetActive(false);
    Open("Sunny Selection", 0, 3);
    StepSeconds(1);
    EXPECT_EQ(strip.localPosition().x, 0.0f);
}

TEST_F(LevelPanelTest, ChoosingALevelStoresItAndLoadsTheGameplayScreen) {
    OpenMenu();
    G::modeno = 2;
    // Set beforehand, so that finding it false after the click shows that choosing a level cleared
    // it.
    G::OpenModeSelection = true;
    Open("Multiplayer City Selection", 6, 4);
    Click(kCanvas + "Multiplayer City Selection/Viewport/Strip/Level4");
    EXPECT_EQ(state::Get(keys::LevelNo), 4);
    EXPECT_FALSE(G::OpenModeSelection);
    EXPECT_FALSE(Shown(kCanvas + "Multiplayer City Selection/GarageShortcut"));
    EXPECT_TRUE(Shown(kCanvas + "LoadingPanel"));
    StepSeconds(0.2);
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(state::Get(keys::Mode), 6);
}

TEST_F(LevelPanelTest, ALockedLevelCannotBeChosen) {
    OpenMenu();
    Open("Sunny Selection", 0, 2);
    // The event system is called directly because its answer is what matters here: a non-empty
    // text means that the press was not carried out.
    EXPECT_NE(engine::ui::EventSystem::Click(Find(kCanvas + "Sunny Selection/Viewport/Strip/Level3")), "");
    StepSeconds(0.5);
    EXPECT_EQ(Scene(), "menu");
}

TEST_F(LevelPanelTest, SkippingALevelForARewardedVideoPlaysThatLevelAndKeepsItOpen) {
    StartAds();
    OpenMenu();
    G::modeno = 0;
    // A stored 6 marks level 6, which puts the skip offer on level 7.
    Open("Sunny Selection", 0, 6);
    const std::string skip = kCanvas + "Sunny Selection/Viewport/Strip/Level7/Skip";
    ASSERT_TRUE(Shown(skip));
    Click(skip);
    // The number tells the reward code what the video pays for: 11 is a skip, 9 the coin offer
    // tested below.
    EXPECT_EQ(G::watchvideo, 11);
    const auto events = Events();
    EXPECT_NE(std::find_if(events.begin(), events.end(),
                           [](const std::string& e) {
                               return e.find("LevelSelection_SkipLevel_Rewarded7") != std::string::npos;
                           }),
              events.end())
        << "the rewarded request names the level";
    // The request alone must not load anything; the level starts once the video has been rewarded.
    EXPECT_EQ(Scene(), "menu");
    StepSeconds(3);
    ASSERT_EQ(Scene(), "GamePlay") << "the reward loads the skipped level";
    EXPECT_EQ(state::Get(keys::LevelNo), 7);
    EXPECT_EQ(state::Get(keys::ModeLevelsUnlocked(0)), 7) << "the gameplay screen stores the skipped level";
    EXPECT_FALSE(G::SkipLevelbtn);
}

TEST_F(LevelPanelTest, AnAdvertThatShowsNothingSkipsNothing) {
    // Both networks lose their rewarded fill before the adverts start, so the second cannot stand
    // in for the first.
    platform->fill().Patch(platform::AdNetworkId::Primary, platform::AdFormat::Rewarded, {.fill = false});
    platform->fill().Patch(platform::AdNetworkId::Second, platform::AdFormat::Rewarded, {.fill = false});
    StartAds();
    OpenMenu();
    Open("Sunny Selection", 0, 0);
    Click(kCanvas + "Sunny Selection/Viewport/Strip/Level1/Skip");
    // Longer than the three seconds in which a filled video pays out in the test above.
    StepSeconds(5);
    EXPECT_EQ(Scene(), "menu");
    EXPECT_EQ(state::Get(keys::LevelNo), 0);
}

TEST_F(LevelPanelTest, TheCoinOfferPaysAThousandCoinsAfterTheVideo) {
    StartAds();
    // Starting from 40 rather than 0 shows that the reward is added to the balance: 40 + 1000 =
    // 1040.
    state::Set(keys::Coins, 40);
    OpenMenu();
    Open("GtStunt Sunny Selection", 12, 0);
    Click(kCanvas + "GtStunt Sunny Selection/CoinsOffer");
    EXPECT_EQ(G::watchvideo, 9);
    StepSeconds(3);
    EXPECT_EQ(state::Get(keys::Coins), 1040);
    EXPECT_EQ(Find(kCanvas + "CoinsBar/CoinsText").GetComponent<engine::ui::Text>()->text, "1040");
}

TEST_F(LevelPanelTest, BackGoesToTheEnvironmentPanelAfterTheFakeLoadOrStraightToTheModePanel) {
    OpenMenu();
    // `modeno` decides the way back: 0 passes through the fake loading to the environments, 5
    // below goes straight to the modes.
    G::modeno = 0;
    Open("Sunny Selection", 0, 0);
    Click(kCanvas + "Sunny Selection/Back");
    EXPECT_FALSE(Shown(kCanvas + "Sunny Selection"));
    EXPECT_TRUE(Shown(kCanvas + "FakeLoading"));
    // 2.9 s and then 0.2 s more bracket a fake load of three seconds from both sides.
    StepSeconds(2.9);
    EXPECT_FALSE(Shown(kCanvas + "EnvironmentPanel"));
    StepSeconds(0.2);
    EXPECT_TRUE(Shown(kCanvas + "EnvironmentPanel"));

    G::modeno = 5;
    Open("ParkingMode Selection", 16, 0);
    Click(kCanvas + "ParkingMode Selection/Back");
    EXPECT_TRUE(Shown(kCanvas + "ModePanel"));
    EXPECT_FALSE(Shown(kCanvas + "ParkingMode Selection"));
}

} // namespace
} // namespace menu_test
