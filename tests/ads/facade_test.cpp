// Where an interstitial, banner or rectangle request ends up: primary network first, the second
// network's waterfall as failover, nothing at all while the remote switch is off.
#include "ad_world.h"

using platform::AdFormat;
using platform::AdNetworkId;

namespace {

// Each row gets a world of its own, so no loaded advert, event or flag carries over. A primary
// showing is expected to log its placement and an impression, while the second network's showing
// logs only the failover event, and a request that finds nothing adds No_Interstitial_Ad after it.
TEST(AdsFacade, InterstitialPlacementsGoToTheFirstNetworkWithAnAdvertReady) {
    struct Case {
        const char* name;
        const char* placement;
        bool switchOn, primaryFills, secondFills, online;
        Strings events;
        std::string shownBy;
        bool adCountDone; // set before the request
    };
    // AdCountDone tells the paths apart: it stays true when the switch stops the request or the
    // primary network shows, and is false once the request has gone to failover, whether or not
    // the second network had an advert.
    const std::vector<Case> cases{
        {"switch off", "Level_Loading", false, true, true, true, {}, "", true},
        {"primary ready",
         "Level_Loading",
         true,
         true,
         true,
         true,
         {"MaxInterstitial_showLevel_Loading", "ad_impression"},
         "primary",
         true},
        {"primary ready, menu idle",
         "Main_Menu",
         true,
         true,
         false,
         true,
         {"MaxInterstitial_showMain_Menu", "ad_impression"},
         "primary",
         true},
        {"failover", "_Resetbtn", true, false, true, true, {"MaxInter_Failover"}, "second", false},
        {"nothing anywhere",
         "Gift_Panel",
         true,
         false,
         false,
         true,
         {"MaxInter_Failover", "No_Interstitial_Ad"},
         "",
         false},
        {"offline",
         "Free_Mode_45sec",
         true,
         true,
         true,
         false,
         {"MaxInter_Failover", "No_Interstitial_Ad"},
         "",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld world;
        world.Fill(AdNetworkId::Primary, AdFormat::Interstitial, {.fill = c.primaryFills});
        world.Fill(AdNetworkId::Second, AdFormat::Interstitial, {.fill = c.secondFills});
        // Set before Boot so that in the offline row the first loads run without a connection.
        // Both networks have fill there, yet the request must end as if neither had.
        world.platform.reachability().Set(c.online);
        world.Boot();
        // Set after Boot because the fetch in Boot writes the same switch. Both networks have
        // answered their first loads by now, so the switch-off row has adverts ready and still
        // shows none.
        services::firebasecall::ads_Status = c.switchOn;
        world.platform.reachability().Set(true); // analytics still records, whatever the ad networks did
        state::GlobalConstant::AdCountDone = true;
        world.ads->ShowInterstitial(c.placement);
        // Long enough for the advert to come up and well short of its 2 s, so it is still on
        // screen for the checks.
        world.Run(0.1);
        EXPECT_EQ(world.Events(), c.events);
        EXPECT_EQ(world.OnScreen(), c.shownBy);
        EXPECT_EQ(state::GlobalConstant::AdCountDone, c.adCountDone);
    }
}

// Boot runs with the switch on, so units are loaded when it goes off, and an empty screen cannot
// be put down to missing adverts.
TEST(AdsFacade, RemoteSwitchOffKeepsEveryInterstitialBannerAndRectangleAwayButNotRewardedVideos) {
    AdWorld world;
    world.Boot();
    ASSERT_TRUE(services::firebasecall::ads_Status) << "the shipped server turns adverts on";
    services::firebasecall::ads_Status = false;
    world.ads->ShowInterstitial("Level_Loading");
    world.ads->ShowBanners();
    world.ads->ShowMREC();
    // Asked directly as well as through the facade, so the mediation layer has to honour the
    // switch itself.
    world.mediator->ShowMediatorInterstitial();
    // Shorter than the 2 s a full-screen advert lasts: one that came up wrongly would still be
    // there to see.
    world.Run(1.0);
    EXPECT_EQ(world.OnScreen(), "");
    EXPECT_TRUE(world.platform.screen().Banners().empty());
    EXPECT_EQ(world.Events(), Strings{}) << "a loaded unit counts as found even though it may not show";

    world.ads->ShowRewardedAd("Gameplay_Coins_Rewarded");
    world.Run(0.1);
    EXPECT_EQ(world.OnScreen(), "primary");
}

// The order of the two calls fixes the order of the list: the banner is entry 0 and the rectangle
// entry 1. After both hide calls the one entry left must be the banner, which shows that only the
// rectangle's call removes anything.
TEST(AdsFacade, BannersAndRectanglesComeFromTheSecondNetworkAndStayUntilHidden) {
    AdWorld world;
    world.Boot();
    world.ads->ShowBanners();
    world.ads->ShowMREC();
    world.Run(0.1);
    auto banners = world.platform.screen().Banners();
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0].kind, "banner");
    EXPECT_EQ(banners[0].position, "bottom");
    EXPECT_EQ(banners[1].kind, "mrec");
    EXPECT_EQ(banners[1].position, "bottom-left");
    world.ads->HideBanners(); // does nothing, as the game expects
    world.ads->HideMREC();
    world.Run(0.1);
    banners = world.platform.screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].kind, "banner");
}

} // namespace
