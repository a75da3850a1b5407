// The API shapes the game codes against: the primary SDK's per-format events with impression data,
// and the second SDK's advert objects, including the new-style load that hands the advert over.
#include "platform_rig.h"

#include "platform/SecondAdUnits.h"

#include <gtest/gtest.h>

#include <thread>

using platform::AdFormat;
using platform::AdNetworkId;
using Strings = std::vector<std::string>;

namespace {

TEST(PrimarySdk, RewardedRoundTripReportsUnitFormatServingNetworkAndRevenue) {
    PlatformRig rig;
    auto& sdk = rig.platform.primaryAds();
    auto& main = rig.platform.mainThread();
    const std::string unit = rig.platform.adsConfig().primary.rewardedUnitId;
    // These times set the waits below: 0.5 s just reaches the loaded advert, and 1.5 s outlasts
    // the one second on show.
    rig.platform.fill().Patch(
        AdNetworkId::Primary, AdFormat::Rewarded,
        {.latency = 0.5, .showSeconds = 1.0, .revenue = 0.02, .source = "Google AdMob"});
    Strings log;
    // Posting keeps the writes to log on the thread that drains the queue, in the order the events
    // were posted.
    auto note = [&](std::string what) { main.Post([&log, what] { log.push_back(what); }); };
    platform::PrimaryAdSdk::Listener listener;
    listener.sdkInitialized = [&] { note("initialized"); };
    listener.rewarded.loaded = [&](const std::string& u, const auto&) { note("loaded " + u); };
    listener.rewarded.revenuePaid = [&](const std::string&, const platform::PrimaryAdSdk::AdInfo& info) {
        note("paid " + info.adFormat + " " + info.networkName + " " + std::to_string(info.revenue));
    };
    listener.rewarded.rewardReceived = [&](const std::string&, const platform::Reward&, const auto&) {
        note("reward");
    };
    listener.rewarded.hidden = [&](const std::string&, const auto&) { note("hidden"); };
    // The listener goes in before InitializeSdk so that the initialized event is caught too.
    sdk.AddListener(listener);
    sdk.InitializeSdk();
    rig.Run(0.5);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.LoadRewardedAd(unit);
    rig.Run(0.5);
    EXPECT_TRUE(sdk.IsRewardedAdReady(unit));
    EXPECT_FALSE(sdk.IsInterstitialReady(unit)) << "formats are separate";
    sdk.ShowRewardedAd(unit);
    rig.Run(1.5);
    // The order counts: revenue is reported before the reward, and hidden comes last.
    // std::to_string prints six decimals, hence 0.020000.
    EXPECT_EQ(log, (Strings{"initialized", "loaded " + unit, "paid REWARDED Google AdMob 0.020000", "reward",
                            "hidden"}));
}

// One advert is loaded, shown and used up, then the same load runs with the network off. The
// answer carries an advert without an error in the first case and an error without an advert in
// the second.
TEST(SecondSdk, NewStyleLoadHandsOverTheAdvertOrAnError) {
    PlatformRig rig;
    auto& sdk = rig.platform.secondAds();
    auto& main = rig.platform.mainThread();
    rig.platform.fill().Patch(AdNetworkId::Second, AdFormat::AppOpen, {.latency = 0.5, .showSeconds = 1.0});
    std::shared_ptr<platform::AppOpenAd> held;
    std::optional<platform::AdError> failure;
    const auto mainId = std::this_thread::get_id();
    bool onWorker = false;
    auto load = [&] {
        platform::AppOpenAd::Load(
            sdk, "second/app-open-0", platform::ScreenOrientation::Landscape,
            [&](std::shared_ptr<platform::AppOpenAd> ad, std::optional<platform::AdError> error) {
                // Taken in the SDK's callback itself, since the job posted below runs on the main
                // thread and would tell nothing about where the answer came from.
                onWorker = std::this_thread::get_id() != mainId;
                // The advert and the error are copied into the job because the callback's
                // parameters are gone once it returns.
                main.Post([&, ad, error] {
                    held = ad;
                    failure = error;
                });
            });
    };
    load();
    rig.Run(0.5);
    ASSERT_TRUE(held);
    EXPECT_FALSE(failure);
    EXPECT_TRUE(onWorker);
    EXPECT_TRUE(held->CanShowAd());

    Strings log;
    platform::FullScreenContentEvents events;
    events.presented = [&] { main.Post([&] { log.push_back("presented"); }); };
    events.dismissed = [&] { main.Post([&] { log.push_back("dismissed"); }); };
    // The events are set before Show so that presented is not missed.
    held->SetEvents(events);
    held->Show();
    rig.Run(1.5);
    EXPECT_EQ(log, (Strings{"presented", "dismissed"}));
    // An advert is good for one showing; another needs a new load.
    EXPECT_FALSE(held->CanShowAd());

    // With held already empty, it is failure being set that proves the second answer arrived.
    held.reset();
    rig.platform.reachability().Set(false);
    load();
    rig.Run(0.5);
    EXPECT_FALSE(held);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, platform::SecondAdSdk::kNoNetworkCode);
}

// A game that quits while a new-style load is pending must free the advert and its callback: they
// are held only by the load's own answer, which the network drops when it goes.
TEST(SecondSdk, LoadsPendingWhenTheNetworkGoesAreReleased) {
    // The int's value does not matter: its reference count tells whether a copy of the callback is
    // still alive, and the weak pointer watches without adding to it.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    {
        PlatformRig rig;
        auto& sdk = rig.platform.secondAds();
        // 5 s of latency against 0.5 s of running leaves both loads unanswered when the rig goes.
        rig.platform.fill().Patch(AdNetworkId::Second, AdFormat::RewardedInterstitial, {.latency = 5.0});
        rig.platform.fill().Patch(AdNetworkId::Second, AdFormat::AppOpen, {.latency = 5.0});
        // The auto parameter lets one lambda serve both advert types, and the token captured by
        // value ties the int's life to each copy of the callback.
        auto keep = [token](auto, std::optional<platform::AdError>) {};
        platform::RewardedInterstitialAd::Load(sdk, "second/rewarded-interstitial-0", keep);
        platform::AppOpenAd::Load(sdk, "second/app-open-0", platform::ScreenOrientation::Landscape, keep);
        token.reset();
        rig.Run(0.5);
        EXPECT_FALSE(watch.expired()) << "the loads are still pending";
    }
    // The local lambda and the rig have both ended with the scope, so a callback copy left behind
    // by either load would still hold the int here.
    EXPECT_TRUE(watch.expired());
}

TEST(SecondSdk, BannerViewIsOnScreenOnceLoadedUntilHidden) {
    PlatformRig rig;
    auto& sdk = rig.platform.secondAds();
    rig.platform.fill().Patch(AdNetworkId::Second, AdFormat::MediumRectangle, {.latency = 0.5});
    // Declared after the rig, the view is destroyed first, while the SDK it was built on still
    // exists.
    platform::BannerView view(sdk, "second/banner-0", platform::AdSize::MediumRectangle,
                              platform::AdPosition::BottomLeft, {});
    view.LoadAd();
    EXPECT_FALSE(view.IsVisible());
    rig.Run(0.5);
    // No separate call to show it is needed: the banner appears once its load is answered.
    EXPECT_TRUE(view.IsVisible());
    EXPECT_EQ(view.GetWidthInPixels(), 300.0f);
    EXPECT_EQ(view.GetHeightInPixels(), 250.0f);
    // An ASSERT, because the next lines index the first banner.
    ASSERT_EQ(rig.platform.screen().Banners().size(), 1u);
    EXPECT_EQ(rig.platform.screen().Banners()[0].kind, "mrec");
    EXPECT_EQ(rig.platform.screen().Banners()[0].position, "bottom-left");
    // Hiding takes effect at once, as no frame runs before the list is checked.
    view.Hide();
    EXPECT_TRUE(rig.platform.screen().Banners().empty());
}

} // namespace
