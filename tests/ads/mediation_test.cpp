// The second network's waterfalls and the primary network's retry schedule.
#include "ad_world.h"

#include <limits>

using platform::AdFormat;
using platform::AdNetworkId;

namespace {

// Three units cover the three outcomes: b0 fails on the price floor, b1 loads and b2 has no fill.
// The walk passes over b0 without a request, shows b1 and asks b2 to load again.
TEST(AdsMediation, BannerWalkShowsTheBestLoadedUnitAndRetriesAllButPriceFloorFailuresAboveIt) {
    AdWorld world;
    // The error text decides how a failure is treated: the eCPM floor message sets
    // notLoadDuetoEcpm. Both rules come before Boot so the first loads meet them.
    world.FillUnit(AdNetworkId::Second, "b0", {.fill = false, .error = "No ads meet eCPM floor"});
    world.FillUnit(AdNetworkId::Second, "b2", {.fill = false, .error = "No fill."});
    world.Boot({"b0", "b1", "b2"});
    auto& handlers = world.mediator->bannerHandlers;
    ASSERT_EQ(handlers.size(), 3u);
    EXPECT_TRUE(handlers[0]->notLoadDuetoEcpm);
    EXPECT_TRUE(handlers[1]->isLoaded);
    EXPECT_FALSE(handlers[2]->isLoaded);

    // Both units could fill from here on, so whatever stays unloaded was not asked, rather than
    // refused.
    world.FillUnit(AdNetworkId::Second, "b0", {.fill = true});
    world.FillUnit(AdNetworkId::Second, "b2", {.fill = true});
    world.ads->ShowBanners();
    world.Run(0.1);
    EXPECT_TRUE(handlers[0]->notLoadDuetoEcpm) << "not asked again: a request clears the flag";
    auto banners = world.platform.screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].unitId, "b1");
    // Together with the 0.1 s above this passes the 0.5 s load time, so b2 has answered. It joins
    // b1 on screen, which makes two banners.
    world.Run(0.5);
    EXPECT_TRUE(handlers[2]->isLoaded) << "re-requested below the shown unit";
    EXPECT_EQ(world.platform.screen().Banners().size(), 2u) << "a unit requested while showing shows itself";
}

// Builds its own mediator instead of calling Boot, since it needs chosen interstitial unit ids.
// Unit i0 fails and i1 loads; the walk must show i1 and leave i0 loading for the next request.
TEST(AdsMediation, InterstitialWalkRequestsUnloadedUnitsAndShowsTheFirstLoaded) {
    AdWorld world;
    world.FillUnit(AdNetworkId::Second, "i0", {.fill = false});
    world.mediator = nullptr;
    auto& root = world.engine->Create("Mediation");
    // Inactive while the ids are assigned, so the component starts up with i0 and i1 already in
    // place.
    root.SetActive(false);
    auto* mediator = root.AddComponent<ads::AdsMediatorManagerKJ>();
    mediator->interstitalAdUnitIds = {"i0", "i1"};
    root.SetActive(true);
    world.Run(2.0);
    // Boot is what normally fetches the switches, so this one is set by hand.
    services::firebasecall::ads_Status = true;
    ASSERT_FALSE(mediator->interHandlers[0]->IsInterstitialReady());
    ASSERT_TRUE(mediator->interHandlers[1]->IsInterstitialReady());
    world.FillUnit(AdNetworkId::Second, "i0", {.fill = true});
    EXPECT_TRUE(mediator->showInterstitial(false));
    // i0 was asked again but needs 0.5 s to load, so after 0.1 s only i1 can be on screen. The
    // later 0.5 s brings the total to 0.6 s and i0 is ready.
    world.Run(0.1);
    ASSERT_TRUE(world.platform.screen().Current());
    EXPECT_EQ(world.platform.screen().Current()->unitId, "i1");
    world.Run(0.5);
    EXPECT_TRUE(mediator->interHandlers[0]->IsInterstitialReady()) << "unit 0 was asked to load again";
}

TEST(AdsMediation, PrimaryLoadFailuresBackOffExponentiallyAndASuccessResetsTheCount) {
    AdWorld world;
    world.Fill(AdNetworkId::Primary, AdFormat::Interstitial, {.fill = false, .latency = 0.0});
    world.Boot(); // the SDK starts at 0.5 s; its first load fails a frame later
    // Failures at about 0.52, 2.55, 6.57 and 14.57 s: the n-th retry waits 2^n s.
    const std::vector<std::pair<double, int>> timeline{{4.0, 2}, {6.5, 2}, {6.7, 3}, {14.5, 3}, {14.7, 4}};
    // Boot is taken to end at about 4.0 s, so the first entry runs for no time and checks the two
    // failures that happened during Boot. The other entries sit just before and just after a
    // retry: 6.5 and 6.7 s lie on either side of the third failure at 6.57 s.
    double now = 4.0;
    for (const auto& [at, attempts] : timeline) {
        world.Run(at - now);
        now = at;
        EXPECT_EQ(world.ads->interstitialRetryAttempt, attempts) << "at " << at << " s";
    }
    world.Fill(AdNetworkId::Primary, AdFormat::Interstitial, {.fill = true});
    // The fourth failure at 14.57 s puts the retry at 30.57 s; this run takes the clock from 14.7
    // to 30.9 s.
    world.Run(16.2); // the retry 16 s after the fourth failure loads
    EXPECT_EQ(world.ads->interstitialRetryAttempt, 0);
    services::firebasecall::ads_Status = true;
    // Affects only loads still to come. The advert already loaded is shown, and the reload after
    // it closes is the one that fails.
    world.Fill(AdNetworkId::Primary, AdFormat::Interstitial, {.fill = false});
    world.ads->ShowInterstitial("Level_Loading");
    world.Run(2.2); // shown, closed after 2 s, reloaded at once: fails
    EXPECT_EQ(world.ads->interstitialRetryAttempt, 1);
    world.Fill(AdNetworkId::Primary, AdFormat::Interstitial, {.fill = true});
    // The count restarted from 0, so the wait is 2^1 = 2 s again and not 32 s. The failure came
    // about 2 s after the request and the retry about 4 s after it, within the 4.2 s run in all.
    world.Run(2.0);
    EXPECT_EQ(world.ads->interstitialRetryAttempt, 0) << "the next try came 2 s later";
}

TEST(AdsMediation, ARewardedVideoThatFailsToDisplayIsReloadedAtOnceWithoutCountingAFailure) {
    AdWorld world;
    world.Fill(AdNetworkId::Primary, AdFormat::Rewarded, {.showError = "Display failed"});
    world.Boot();
    world.ads->ShowRewardedAd("Revive_Panel_Rewarded");
    world.Run(0.1);
    EXPECT_EQ(world.OnScreen(), "");
    // 0.6 s after the request the unit is ready again, which fits an immediate reload of 0.5 s. A
    // failure treated as a load failure would have waited 2 s first and raised the count.
    world.Run(0.5);
    EXPECT_TRUE(world.platform.primaryAds().IsRewardedAdReady(world.ads->RewardedAdUnitId));
    EXPECT_EQ(world.ads->rewardedRetryAttempt, 0);
}

// A count of failures in a row set to its largest value (automation can) stays there instead of
// wrapping to a negative count.
TEST(AdsMediation, FailureCountsStopAtTheLargestInt) {
    AdWorld world;
    // Neither format fills, so no successful load can bring a count back to 0 during the test.
    world.Fill(AdNetworkId::Primary, AdFormat::Interstitial, {.fill = false, .latency = 0.0});
    world.Fill(AdNetworkId::Primary, AdFormat::Rewarded, {.fill = false, .latency = 0.0});
    world.Boot();
    world.ads->interstitialRetryAttempt = std::numeric_limits<int>::max();
    world.ads->rewardedRetryAttempt = std::numeric_limits<int>::max();
    world.Run(2.0);
    EXPECT_EQ(world.ads->interstitialRetryAttempt, std::numeric_limits<int>::max());
    EXPECT_EQ(world.ads->rewardedRetryAttempt, std::numeric_limits<int>::max());
}

} // namespace
