// Leaving the gameplay screen: what the next-level, home, garage, restart and race buttons leave
// for the menu, and which screen each loads.
#include "leave_world.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "engine/ui/Image.h"
#include "gameplay/SceneLoader.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace leave_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;
// Tests compare the whole record of loads with these one-entry lists, so a second load fails them
// just as a wrong screen does.
const std::vector<std::string> kMenu{"menu"};
const std::vector<std::string> kGamePlay{"GamePlay"};

// One press of Next: the run played and the unlock counter stored before it, then what the menu
// must find. Level 5 with counter 6 stores 6; level 59 with counter 59 stores 60 and asks for the
// mode panel.
struct NextCase {
    int type, mode, level, unlocked;
    int levelNo;    // stored afterwards
    bool modePanel; // the menu reopens the mode panel rather than the sub-mode's level panel
};

TEST_F(LeaveTest, NextLeavesTheNextLevelAndThePanelForTheMenu) {
    const NextCase cases[] = {
        {0, 0, 5, 6, 6, false},    {0, 3, 59, 59, 60, true}, // the last career level: one past it
        {2, 4, 3, 4, 4, false},    {2, 7, 9, 9, 10, true},   {3, 8, 18, 19, 19, false},
        {3, 11, 19, 19, 20, true}, {4, 12, 9, 10, 10, true}, {5, 16, 28, 29, 29, false},
        {5, 16, 29, 29, 30, true}, {6, 17, 0, 0, 1, true},   {7, 18, 12, 13, 13, false},
        {0, 1, 5, 99, 5, false}, // a damaged counter above every level leaves the level as it was
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " mode " + std::to_string(c.mode) + " level " +
                     std::to_string(c.level));
        // Stored state outlives a row, so the counters are set afresh; with NewAdsa at 0, the 1
        // read below can come from this row alone.
        state::Set(keys::ModeLevelsUnlocked(c.mode), c.unlocked);
        state::Set(keys::NewAdsa, 0);
        Start(c.type, c.mode, c.level);
        Step(1); // the run's first frame
        // Both flags start opposite to what the row expects, so a Next that left them alone would
        // fail. With modePanel false, nextbtn goes from false to true and levelscomplete from true
        // to false; Carcounter goes from 2 to 3.
        G::nextbtn = c.modePanel;
        G::levelscomplete = !c.modePanel;
        G::Carcounter = 2;

        gm().Next();
        EXPECT_TRUE(Active("/Canvas/LoadingPanel"));
        Step(4);

        EXPECT_EQ(state::Get(keys::LevelNo), c.levelNo);
        EXPECT_EQ(G::levelscomplete, c.modePanel);
        EXPECT_EQ(G::nextbtn, !c.modePanel);
        EXPECT_EQ(G::Carcounter, 3);
        EXPECT_EQ(state::Get(keys::NewAdsa), 1);
        EXPECT_EQ(loaded, kMenu);
    }
}

TEST_F(LeaveTest, AWonLevelsNextButtonOpensTheNextLevelThroughTheLoadingPanel) {
    state::Set(keys::ModeLevelsUnlocked(0), 4);
    Start(0, 0, 4);
    CompleteAndSettle();
    Click("/Canvas/EndPanels/RewardedPanel/NoThanks");
    Click("/Canvas/EndPanels/MissionCompletePanel/NextButton");

    EXPECT_FALSE(Active("/Canvas/EndPanels/MissionCompletePanel"));
    EXPECT_TRUE(Active("/Canvas/LoadingPanel"));
    Step(2);
    EXPECT_GT(Find("/Canvas/LoadingPanel/Progress").GetComponent<engine::ui::Image>()->fillAmount, 0.0f)
        << "the bar fills while the menu loads";
    EXPECT_TRUE(loaded.empty());
    Step(2);
    EXPECT_EQ(loaded, kMenu);
    // With level and counter both at 4, the win raises the counter to 5, and Next stores 5 as the
    // level to play.
    EXPECT_EQ(state::Get(keys::LevelNo), 5);
    EXPECT_EQ(Unlocked(0), 5);
    EXPECT_TRUE(G::nextbtn);
}

TEST_F(LeaveTest, ASkippedFailedLevelMovesOnToTheNextLevel) {
    state::Set(keys::ModeLevelsUnlocked(1), 3);
    Start(0, 1, 3);
    FailAndSettle();
    // No button is pressed here: the rewarded skip itself opens level 4 and leaves, and the five
    // seconds WatchAdvert steps cover the load too.
    WatchAdvert(&gameplay::GameManager::SkipLevelFailAd);
    EXPECT_EQ(Unlocked(1), 4);
    EXPECT_EQ(state::Get(keys::LevelNo), 4);
    EXPECT_TRUE(G::nextbtn);
    EXPECT_EQ(loaded, kMenu);
}

// A second press while the menu loads neither loads it again nor holds the load back.
TEST_F(LeaveTest, HomePressedTwiceLoadsTheMenuOnce) {
    Start(0, 0, 2);
    StepSeconds(1);
    gm().Pause();
    // Asserted so that the 1 after the click proves Home restarted the clock.
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    Click("/Canvas/PausePanel/Home");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause()) << "the menu is not left silent";
    EXPECT_FALSE(Active("/Canvas/PausePanel"));
    Step(2);
    // Called directly, as Click would refuse the button of the closed pause panel. Two frames of
    // the load have passed and one more must finish it, which a press that restarted the wait
    // would prevent; the ten frames after that would catch a late second load.
    gm().Home();
    Step(1);
    EXPECT_EQ(loaded, kMenu);
    Step(10);
    EXPECT_EQ(loaded, kMenu);
}

TEST_F(LeaveTest, TheFailPanelsHomeGoesToTheMenu) {
    Start(0, 0, 2);
    FailAndSettle();
    Click("/Canvas/EndPanels/MissionFailPanel/Home");
    Step(4);
    EXPECT_EQ(loaded, kMenu);
}

TEST_F(LeaveTest, ALoadingPanelWithoutItsLoaderStillLeaves) {
    Start(0, 0, 2);
    engine->Destroy(*Find("/Canvas/LoadingPanel").GetComponent<gameplay::SceneLoader>());
    // One frame lets the removal take effect. With no loader to fill the bar, the menu is expected
    // a single frame after Home.
    Step(1);
    gm().Home();
    Step(1);
    EXPECT_EQ(loaded, kMenu);
}

// The garage button has no latch of its own: it leaves even after another button set it.
TEST_F(LeaveTest, TheGarageButtonOpensTheGarageWithAnInterstitial) {
    Start(0, 0, 4);
    CompleteAndSettle();
    Click("/Canvas/EndPanels/RewardedPanel/NoThanks");
    gm().onetime = true;
    Click("/Canvas/EndPanels/MissionCompletePanel/UnlockButton");

    EXPECT_EQ(G::Carcounter, 5);
    EXPECT_TRUE(Active("/AdsCaller"));
    EXPECT_FALSE(Active("/Canvas/EndPanels/MissionCompletePanel"));
    EXPECT_FALSE(Active("/Canvas/EndPanels/RaceCompletePanel"));
    Step(4);
    EXPECT_EQ(loaded, kMenu);
}

TEST_F(LeaveTest, RetryAndRestartReloadTheSameLevel) {
    struct Case {
        const char* button;
        bool fail; // from the fail panel, else from the pause panel
    };
    for (const Case& c : {Case{"/Canvas/EndPanels/MissionFailPanel/Retry", true},
                          Case{"/Canvas/PausePanel/Restart", false}}) {
        SCOPED_TRACE(c.button);
        Start(0, 2, 7);
        gm().CollectCoins = 7; // marks the run that is left
        if (c.fail) {
            FailAndSettle();
        } else {
            StepSeconds(1);
            gm().Pause();
        }
        Click(c.button);
        // Read before another frame runs, so the press itself must have left clock and sound
        // running.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(engine::AudioListener::pause());
        Step(1);
        EXPECT_EQ(loaded, kGamePlay);
        EXPECT_EQ(gm().CollectCoins, 0) << "a new run";
        EXPECT_EQ(gm().currentLevel, 7);
        EXPECT_FALSE(Active("/Canvas/PausePanel"));
    }
}

TEST_F(LeaveTest, TheRaceButtonReplaysTheRaceWhileFewLevelsAreOpen) {
    struct Case {
        int unlocked;
        std::vector<std::string> screen;
    };
    // The switch lies between 8 and 9: with counter 0 or 8 the race is loaded again, with 9 the
    // menu opens.
    for (const Case& c : {Case{0, kGamePlay}, Case{8, kGamePlay}, Case{9, kMenu}}) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        state::Set(keys::ModeLevelsUnlocked(5), c.unlocked);
        Start(2, 5, 0);
        gm().Mp_NextScene();
        EXPECT_TRUE(Active("/Canvas/LoadingPanel"));
        Step(4);
        EXPECT_EQ(loaded, c.screen);
        // The run is checked on a replay only, because the menu scene registered for these tests
        // builds nothing.
        if (c.screen == kGamePlay) {
            EXPECT_EQ(gm().currentLevel, 0) << "the same race again";
            EXPECT_EQ(state::Get(keys::LevelNo), 0);
        }
    }
}

TEST_F(LeaveTest, TheLoadingPanelsTileOpensThePromotedGame) {
    Start(0, 0, 1);
    Find("/Canvas/LoadingPanel").SetActive(true);
    Click("/Canvas/LoadingPanel/CrossPromo");
    // Asserted first, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), gm().crossPromoLink);
}

TEST_F(LeaveTest, DecliningTheGiftClosesItsPanel) {
    Start(0, 0, 1);
    Find("/Canvas/GiftPanel").SetActive(true);
    EXPECT_FALSE(Active("/Canvas/GiftPanel/NoThanks")) << "the offer comes first";
    // The refusal button must appear within 1.6 s; Click would fail were it still hidden.
    StepSeconds(1.6);
    Click("/Canvas/GiftPanel/NoThanks");
    EXPECT_FALSE(Active("/Canvas/GiftPanel"));
    EXPECT_TRUE(loaded.empty());
}

} // namespace
} // namespace leave_test
