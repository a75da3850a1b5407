// The rewarded round trip: purpose code -> advert -> the handler of the screen that asked, exactly
// once per advert watched, from whichever network served it; nothing for an advert closed early or
// for a request nothing could fill.
#include "ad_world.h"
#include "reward_stubs.h"

#include "ads/IAPPanel.h"
#include "engine/ui/Text.h"
#include "state/StoredKeys.h"

using platform::AdFormat;
using platform::AdNetworkId;

// Defined outside the unnamed namespace because the stubs header declares it with external
// linkage. The list is created on first use and lives for the whole test program, so entries stay
// from one test to the next and each test clears it before its request.
std::vector<std::string>& RewardJournal() {
    static std::vector<std::string> journal;
    return journal;
}

namespace {

// One object per screen type the router knows, all active.
void AddScreens(AdWorld& world) {
    // All the stubs share one object, so destroying it later removes every screen except the
    // coin-offer panel, which has an object of its own.
    auto& screens = world.engine->Create("Screens");
    screens.AddComponent<VehicleSelection>();
    screens.AddComponent<GameManager>();
    screens.AddComponent<MainMenu>();
    screens.AddComponent<LevelSelection>();
    screens.AddComponent<GiftPack>();
    screens.AddComponent<TestDrive>();
    auto& panel = world.engine->Create("IAPPanel");
    // Inactive until its labels are assigned, so the panel does not start with empty label
    // pointers.
    panel.SetActive(false);
    auto* iap = panel.AddComponent<ads::IAPPanel>();
    for (auto* text : {&iap->coinsText, &iap->reward1Text, &iap->reward2Text, &iap->reward3Text})
        *text = world.engine->Create("Text", &panel.transform()).AddComponent<engine::ui::Text>();
    panel.SetActive(true);
}

// One world serves all the codes in turn, so a handler called late or twice would show up in the
// journal of its own code or the next. An exact match of the list also catches a second screen
// answering the same code.
TEST(AdsRewardRouting, EachPurposeCodeReachesItsScreenOnce) {
    // Codes 0 and 15 lie just outside the routed range of 1 to 14: the advert plays and no handler
    // may run.
    const std::vector<std::pair<int, Strings>> routes{
        {0, {}},
        {1, {"VehicleSelection.RewardUser"}},
        {2, {"VehicleSelection.BuyVehicleWatchVideoad"}},
        {3, {"GameManager.RewardUser"}},
        {4, {"GameManager.DoubleRewardDone"}},
        {5, {"GameManager.watchvideoadtonewcardone"}},
        {6, {}}, // the coin-offer panel: checked through the coins it pays
        {7, {"GameManager.ResetGame"}},
        {8, {"MainMenu.RewardDoubleDone"}},
        {9, {"LevelSelection.RewardUser"}},
        {10, {"GameManager.TurroeialSkipFntD"}},
        {11, {"LevelSelection.SkipLevelDone"}},
        {12, {"GiftPack.WatchVideoAdDone"}},
        {13, {"TestDrive.RewardClaim"}},
        {14, {"GameManager.SkipLevelFailAdDone"}},
        {15, {}},
    };
    AdWorld world;
    world.Boot();
    AddScreens(world);
    for (const auto& [code, expected] : routes) {
        SCOPED_TRACE("purpose " + std::to_string(code));
        RewardJournal().clear();
        // The purpose travels through this global and not through the call, which is why every
        // code can use the same placement text. It has to be set before the request.
        state::GlobalConstant::watchvideo = code;
        ads::RewardedAdsController::Instance->ShowRewardedAd("placement");
        // 2 s of advert and 0.5 s of loading fit in 3.0 s, so the next code finds an advert ready.
        world.Run(3.0); // the advert's 2 s and the next load
        EXPECT_EQ(RewardJournal(), expected);
    }
    // The stubs only write to the journal and add no coins, so the balance comes from the panel
    // alone. A second payment anywhere in the loop would raise it above 1000.
    EXPECT_EQ(state::Get(state::keys::Coins), 1000) << "purpose 6 paid the coin offer once";

    RewardJournal().clear();
    // Code 3 normally goes to GameManager, which is destroyed here. The reward must then be
    // dropped quietly, because an engine error would fail the test.
    world.engine->Destroy(*world.engine->FindPath("/Screens"));
    state::GlobalConstant::watchvideo = 3; // left by a gameplay screen that is gone
    ads::RewardedAdsController::Instance->ShowRewardedAd("Gameplay_Coins_Rewarded");
    world.Run(3.0);
    EXPECT_TRUE(RewardJournal().empty());
}

// Crosses the sources of a reward with the ways an advert can end. A duplicate report must still
// pay once, and an early close pays nothing except for the plain interstitial.
TEST(AdsRewardRouting, EverySourcePaysOncePerAdvertWatchedAndNothingWhenClosedEarly) {
    enum class Source { Primary, SecondRewarded, RewardedInterstitial, InterstitialFallback };
    enum class Outcome { Watched, ClosedEarly, ReportedTwice };
    struct Case {
        const char* name;
        Source source;
        Outcome outcome;
        std::size_t rewards;
        const char* shownBy;
    };
    const std::vector<Case> cases{
        {"primary watched", Source::Primary, Outcome::Watched, 1, "primary"},
        {"primary closed early", Source::Primary, Outcome::ClosedEarly, 0, "primary"},
        {"primary reported twice", Source::Primary, Outcome::ReportedTwice, 1, "primary"},
        {"second watched", Source::SecondRewarded, Outcome::Watched, 1, "second"},
        {"second closed early", Source::SecondRewarded, Outcome::ClosedEarly, 0, "second"},
        {"second reported twice", Source::SecondRewarded, Outcome::ReportedTwice, 1, "second"},
        {"rewarded interstitial watched", Source::RewardedInterstitial, Outcome::Watched, 1, "second"},
        {"rewarded interstitial closed early", Source::RewardedInterstitial, Outcome::ClosedEarly, 0,
         "second"},
        {"rewarded interstitial reported twice", Source::RewardedInterstitial, Outcome::ReportedTwice, 1,
         "second"},
        // An interstitial standing in for a video pays on close; it has no "watched to the end".
        {"interstitial fallback closed", Source::InterstitialFallback, Outcome::ClosedEarly, 1, "second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld world;
        const bool twice = c.outcome == Outcome::ReportedTwice;
        // At most one of these three formats fills in a row, which forces the source under test.
        // In the fallback row none of them does, and the second network's ordinary interstitial is
        // what remains. The rules precede Boot so that the first loads obey them.
        world.Fill(AdNetworkId::Primary, AdFormat::Rewarded,
                   {.fill = c.source == Source::Primary, .duplicateReward = twice});
        world.Fill(AdNetworkId::Second, AdFormat::Rewarded,
                   {.fill = c.source == Source::SecondRewarded, .duplicateReward = twice});
        world.Fill(AdNetworkId::Second, AdFormat::RewardedInterstitial,
                   {.fill = c.source == Source::RewardedInterstitial, .duplicateReward = twice});
        world.Boot();
        AddScreens(world);
        state::GlobalConstant::watchvideo = 3;
        RewardJournal().clear();
        // Without the hold the advert would end by itself after 2 s and count as watched. Holding
        // it leaves the ending to the Finish call below.
        if (c.outcome == Outcome::ClosedEarly) world.platform.screen().SetHold(true);
        // The primary and second rewarded videos are requested through the controller. The other
        // two sources are asked of the mediator directly.
        if (c.source == Source::Primary || c.source == Source::SecondRewarded)
            ads::RewardedAdsController::Instance->ShowRewardedAd("Gameplay_Coins_Rewarded");
        else
            world.mediator->ShowRewardedVideo();
        world.Run(0.5);
        EXPECT_EQ(world.OnScreen(), c.shownBy);
        if (c.outcome == Outcome::ClosedEarly) {
            // The false argument closes the advert without its having been watched to the end. The
            // returned true confirms that there was an advert to close.
            EXPECT_TRUE(world.platform.screen().Finish(false));
        }
        // With the 0.5 s before it, this outlasts the 2 s advert, so a watched one has closed and
        // any second report has had time to arrive.
        world.Run(3.0);
        EXPECT_EQ(world.OnScreen(), "");
        EXPECT_EQ(RewardJournal().size(), c.rewards);
    }
}

// A request that finds nothing must do two things: leave the journal alone and start a new load.
// The second request proves both, since it finds the second network's video and the journal then
// holds one entry, not two.
TEST(AdsRewardRouting, ARequestNothingFillsPaysNothingAndAsksTheSecondNetworkToLoadAgain) {
    AdWorld world;
    world.Fill(AdNetworkId::Primary, AdFormat::Rewarded, {.fill = false});
    world.Fill(AdNetworkId::Second, AdFormat::Rewarded, {.fill = false});
    world.Boot();
    AddScreens(world);
    state::GlobalConstant::watchvideo = 3;
    RewardJournal().clear();
    // Changed after Boot, so the failed first load stands and the unit is still empty for the
    // first request. Only a new load can pick up the new rule.
    world.Fill(AdNetworkId::Second, AdFormat::Rewarded, {.fill = true});
    ads::RewardedAdsController::Instance->ShowRewardedAd("Gameplay_Coins_Rewarded");
    world.Run(0.1);
    EXPECT_EQ(world.Events(), Strings{"MaxRewarded_Failover"});
    EXPECT_EQ(world.OnScreen(), "");
    // 0.1 s and 0.5 s together pass the load time of 0.5 s counted from the failed request.
    world.Run(0.5); // the load the failed request started
    ads::RewardedAdsController::Instance->ShowRewardedAd("Gameplay_Coins_Rewarded");
    world.Run(0.1);
    EXPECT_EQ(world.OnScreen(), "second");
    world.Run(3.0);
    EXPECT_EQ(RewardJournal(), Strings{"GameManager.RewardUser"});
}

} // namespace
