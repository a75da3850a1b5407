// The won run's economy on the real gameplay scene: what reaches "Coins", the unlocked counters,
// the vehicle prizes, the achievements and the events; every reward paid exactly once.
#include "ending_world.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/TimerCountDown.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <climits>
#include <cmath>

namespace ending_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;

struct EconomyCase {
    int type, mode, level;
    int unlockedBefore, coinsBefore, rings;
    bool doubled;
    int unlockedAfter;
    const char* completeEvent; // nullptr: the type sends none
    int prizeVehicle;          // stored as owned by the win; -1 none
};

class Economy : public EndingTest {};

TEST_F(Economy, WinPaysRewardAndRingsOnceUnlocksTheNextLevelAndReports) {
    const EconomyCase cases[] = {
        {0, 0, 0, 0, 0, 2, false, 1, "Career_Mode_Complete_0", -1},
        {0, 1, 3, 3, 1000, 0, true, 4, "Career_Mode_Complete_3", -1},
        {0, 2, 1, 5, 50, 1, false, 5, "Career_Mode_Complete_1", -1},    // replaying an open level
        {0, 3, 58, 58, 0, 0, false, 59, "Career_Mode_Complete_58", -1}, // the last level that opens one
        {0, 0, 59, 59, 0, 3, true, 59, "Career_Mode_Complete_59", -1},  // nothing past the last
        {1, 0, 5, 0, 300, 4, false, 0, "Free_Mode_Complete_60", -1},    // free drive plays 60, opens nothing
        {3, 8, 9, 9, 0, 1, true, 10, "MagaRamp_Mode_Complete_new29", 14},
        {4, 13, 2, 2, 10, 0, false, 3, "GtStunt_Mode_Complete_2", 10},
        {5, 16, 19, 19, 0, 2, true, 20, "Parking_Mode_Complete_19", 23},
        {6, 17, 0, 0, 0, 5, false, 1, "Gta_MagaRamp_Mode_Complete_0", -1},
        {7, 18, 2, 2, 0, 0, false, 3, nullptr, -1}, // monster trucks: no event, no level-2 prize
    };
    for (const EconomyCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " mode " + std::to_string(c.mode) + " level " +
                     std::to_string(c.level) + (c.doubled ? " doubled" : ""));
        store->DeleteAll();
        state::Set(keys::ModeLevelsUnlocked(c.mode), c.unlockedBefore);
        state::Set(keys::Coins, c.coinsBefore);
        Play(c.type, c.mode, c.level);
        platform->outbox().Clear();
        const int reward = gm().levelreward;
        const int level = gm().currentLevel;
        CollectRings(c.rings);

        CompleteAndSettle();
        gm().MissionComplete(); // the finish trigger and the win hand-over both ask: once only
        StepSeconds(6);
        const int total = 100 * c.rings + reward;
        EXPECT_EQ(Coins(), c.coinsBefore + total);
        EXPECT_EQ(gm().totallevelsreward->text, std::to_string(total));
        EXPECT_EQ(gm().AfterRewardText->text, std::to_string(3 * total));
        if (c.doubled) {
            WatchAdvert(&gameplay::GameManager::DoubleReward);
            EXPECT_EQ(Coins(), c.coinsBefore + 3 * total);
            EXPECT_EQ(gm().totallevelsreward->text, std::to_string(3 * total));
            EXPECT_TRUE(Active("/Canvas/EndPanels/MissionCompletePanel"));
        }
        EXPECT_EQ(Unlocked(c.mode), c.unlockedAfter);
        EXPECT_EQ(gm().levelsUnlocked, c.unlockedAfter);

        const auto events = Analytics();
        if (c.completeEvent) {
            EXPECT_EQ(Count(events, c.completeEvent), 1);
        }
        for (const auto& name : events)
            EXPECT_EQ(name.find("_Failed_"), std::string::npos) << name;
        EXPECT_EQ(Count(Progressions(),
                        "Complete:Mode" + std::to_string(c.mode) + "Level Complete" + std::to_string(level)),
                  1);
        if (c.prizeVehicle >= 0) {
            EXPECT_EQ(state::Get(keys::Vehicle(c.prizeVehicle)), 1);
            EXPECT_TRUE(Active("/Canvas/EndPanels/UnlockVehiclePop"));
            EXPECT_EQ(G::UnlockvehicleNO,
                      c.type == 5 ? 0 : c.prizeVehicle); // parking's pop-up offers vehicle 0
        } else {
            EXPECT_FALSE(Active("/Canvas/EndPanels/UnlockVehiclePop"));
            EXPECT_EQ(state::Get(keys::Vehicle(10)), 0);
        }
    }
}

TEST_F(Economy, DoubleRewardPaysOnceWhateverIsPressedTwiceOrReportedLate) {
    Play(0, 0, 0);
    CollectRings(1);
    CompleteAndSettle();
    const int total = 100 + gm().levelreward;
    const int afterWin = Coins();

    gm().DoubleReward();
    gm().DoubleReward(); // a second press while the first advert opens
    StepSeconds(5);
    EXPECT_EQ(Coins(), afterWin + 2 * total);

    gm().DoubleRewardDone(); // a late or repeated report of the same reward
    WatchAdvert(&gameplay::GameManager::DoubleReward);
    StepSeconds(3);
    EXPECT_EQ(Coins(), afterWin + 2 * total);
    EXPECT_FALSE(Find("/Canvas/EndPanels/MissionCompletePanel/DoubleButton").activeSelf());
}

// A balance at the top of int: the level's pay and the doubling saturate, where a plain sum
// would wrap the balance round to a large negative number.
TEST_F(Economy, ABalanceAtTheTopOfIntStaysThereThroughPayAndDoubling) {
    state::Set(keys::Coins, INT_MAX - 50);
    Play(0, 0, 0);
    ASSERT_GT(gm().levelreward, 50);
    CompleteAndSettle();
    EXPECT_EQ(Coins(), INT_MAX);
    WatchAdvert(&gameplay::GameManager::DoubleReward);
    EXPECT_EQ(Coins(), INT_MAX);
    WatchAdvert(&gameplay::GameManager::BuyCoinPack1);
    EXPECT_EQ(Coins(), INT_MAX);
}

TEST_F(Economy, RewardedAdvertClosedEarlyPaysNothing) {
    Play(0, 0, 0);
    CompleteAndSettle();
    const int afterWin = Coins();
    platform->screen().SetHold(true);
    for (auto request : {&gameplay::GameManager::DoubleReward, &gameplay::GameManager::BuyCoinPack1}) {
        (gm().*request)();
        StepSeconds(1);
        ASSERT_TRUE(platform->screen().Current().has_value());
        platform->screen().Finish(false); // closed before the end
        StepSeconds(3);
        EXPECT_EQ(Coins(), afterWin);
    }
    EXPECT_TRUE(Find("/Canvas/EndPanels/MissionCompletePanel/DoubleButton").activeSelf())
        << "the offer stays";
}

TEST_F(Economy, CoinAdvertPaysFiveHundredPerAdvertWatched) {
    Play(0, 0, 0);
    state::Set(keys::Coins, 40);
    WatchAdvert(&gameplay::GameManager::BuyCoinPack1);
    WatchAdvert(&gameplay::GameManager::BuyCoinPack1);
    EXPECT_EQ(Coins(), 1040);
    EXPECT_EQ(gm().coinsText->text, "1040");
}

// Play time and earnings over a failed run, a restart, a revive and a won run: each second on
// the gameplay screen counted once, and only the won run's coins counted as earnings.
TEST_F(Economy, PlayTimeAndEarningsCountEachRunOnce) {
    state::Set(keys::Coins, 5000);
    int expectedSeconds = 0;
    auto runSeconds = [&](int startedAt) { return static_cast<int>(engine::Time::time()) - startedAt; };

    Play(0, 0, 0);
    int started = gm().startTime;
    CollectRings(2); // a lost run's rings are paid, but they are not earnings of a won run
    StepSeconds(30);
    FailAndSettle();
    gm().CalculateGameTime(); // asked again: nothing more to add
    StepSeconds(10);          // looking at the fail panel still counts
    expectedSeconds += runSeconds(started);
    Play(0, 0, 0); // restart: the old screen adds its last seconds as it goes
    EXPECT_EQ(state::Get(keys::GameTime), expectedSeconds);

    started = gm().startTime;
    const int coinsAtStart = Coins();
    CollectRings(3);
    StepSeconds(20);
    gm().Savepoint = false;
    gm().ResetGame(); // a revive mid-run
    StepSeconds(20);
    CompleteAndSettle();
    const int earned = Coins() - coinsAtStart;
    EXPECT_EQ(earned, 300 + gm().levelreward);
    EXPECT_EQ(state::Get(keys::GameEarnings), earned);
    expectedSeconds += runSeconds(started);
    Play(0, 0, 1);
    EXPECT_EQ(state::Get(keys::GameTime), expectedSeconds);
    EXPECT_EQ(state::Get(keys::GameEarnings), earned);
}

struct AchievementCase {
    const char* label;
    int gameTime, earnings, unlockedBefore, level;
    float secondsUsed; // of the level's time when the run is won
    bool claimed;      // every achievement already claimed
    std::vector<int> available;
};

TEST_F(Economy, AchievementsAtAndAroundTheirLimits) {
    const AchievementCase cases[] = {
        {"below every limit", 590, 40000, 2, 2, 101, false, {}},
        {"600 s of play", 598, 0, 2, 2, 101, false, {1}},
        {"1200 s of play", 1198, 0, 2, 2, 101, false, {1, 3}},
        {"earnings reaching 49999", 0, 49899, 2, 2, 101, false, {}},
        {"earnings above 49999", 0, 49900, 2, 2, 101, false, {5}},
        {"fast finish at 100 s", 0, 0, 2, 2, 100, false, {0}},
        {"fourth level open", 0, 0, 3, 3, 101, false, {4}},
        {"fourteenth level open", 0, 0, 13, 13, 101, false, {4, 6}},
        {"claimed ones are not offered again", 1300, 60000, 13, 13, 50, true, {}},
    };
    for (const AchievementCase& c : cases) {
        SCOPED_TRACE(c.label);
        store->DeleteAll();
        state::Set(keys::GameTime, c.gameTime);
        state::Set(keys::GameEarnings, c.earnings);
        state::Set(keys::ModeLevelsUnlocked(0), c.unlockedBefore);
        for (int n = 0; n < state::kAchievementCount; ++n)
            state::Set(keys::AchievementClaimed(n), c.claimed ? 1 : 0);
        Play(0, 0, c.level);
        gm().levelreward = 0; // earnings of this case come from the ring only
        CollectRings(1);
        StepSeconds(2.5); // two seconds and a bit of play time
        gameplay::TimerCountDown& timer = *gm().timer();
        timer.totalTime = gm().totalTime - c.secondsUsed;
        CompleteAndSettle();
        for (int n = 0; n < state::kAchievementCount; ++n) {
            const bool expected = std::count(c.available.begin(), c.available.end(), n) > 0;
            EXPECT_EQ(state::Get(keys::AchievementAvailable(n)), expected ? 1 : 0) << "achievement " << n;
        }
    }
}

TEST_F(Economy, RatingPromptOnTheThirdWinNeverOnPrizeLevelsAndOpensTheStorePage) {
    struct Case {
        int counterBefore, level, rated;
        bool prompt;
    };
    const Case cases[] = {
        {1, 1, 0, false}, {2, 1, 0, true}, {2, 2, 0, false}, {5, 9, 0, false}, {4, 3, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counterBefore) + " level " + std::to_string(c.level));
        store->DeleteAll();
        state::Set(keys::RATEUSCONTER, c.counterBefore);
        state::Set(keys::RateUS, c.rated);
        state::Set(keys::ModeLevelsUnlocked(0), c.level);
        Play(0, 0, c.level);
        CompleteAndSettle();
        EXPECT_EQ(Active("/Canvas/EndPanels/RateUsPanel"), c.prompt);
        EXPECT_EQ(state::Get(keys::RATEUSCONTER), c.prompt ? 0 : c.counterBefore + 1);
    }

    engine::Application::SetIdentifier("com.example.stunts");
    gm().rateus();
    EXPECT_EQ(state::Get(keys::RateUS), 1);
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), "market://details?id=com.example.stunts");
    EXPECT_FALSE(Active("/Canvas/EndPanels/RateUsPanel"));
    EXPECT_TRUE(Active("/Canvas/EndPanels/MissionCompletePanel")) << "the player is not left without buttons";
}

} // namespace
} // namespace ending_test
