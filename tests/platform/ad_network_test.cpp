// How the simulated networks answer loads and run showings: fill or fail by configuration, exact
// latencies on the simulated clock, full-screen lifecycles, misbehaviour, banners.
#include "ad_network_rig.h"

#include <gtest/gtest.h>

using platform::AdFormat;
using platform::AdNetworkId;
using Strings = std::vector<std::string>;

namespace {

// Drives one simulated advert network through loads, full-screen showings and banners, and
// compares the ordered log of its callbacks with the frames they should fall on. Requests are made
// between frames; the rig's Run then steps the clock, syncs the network and drains the queue that
// fills the log, so an answer shows up one frame after its request at the earliest. Rules and
// events are put in place before the load that uses them. Log times count sixtieths of a second
// from the start of the rig, so loaded@30 means half a second.
struct LoadCase {
    const char* name;
    AdNetworkId network;
    AdFormat format;
    platform::FillRulePatch patch;
    bool offline;
    const char* unit;
    std::string expected; // first and only event
};

// Checks for silence up to one frame before the latency, then runs well past it, so that both an
// early answer and a second one are caught. For the price floor, 0.25 s gives 14 quiet frames and
// the failure on frame 15.
TEST(AdNetwork, FillTableDecidesEachLoadAfterItsLatency) {
    const std::vector<LoadCase> cases{
        {"fills", AdNetworkId::Second, AdFormat::Interstitial, {.latency = 0.5}, false, "u", "loaded@30"},
        {"fills rewarded",
         AdNetworkId::Primary,
         AdFormat::Rewarded,
         {.latency = 1.5},
         false,
         "u",
         "loaded@90"},
        {"price floor",
         AdNetworkId::Second,
         AdFormat::Banner,
         {.fill = false, .error = "No ads meet eCPM floor", .errorCode = 3, .latency = 0.25},
         false,
         "u",
         "failed 3 No ads meet eCPM floor@15"},
        {"no fill",
         AdNetworkId::Primary,
         AdFormat::Interstitial,
         {.fill = false, .error = "No fill", .errorCode = 204, .latency = 1.0},
         false,
         "u",
         "failed 204 No fill@60"},
        {"offline beats fill",
         AdNetworkId::Second,
         AdFormat::AppOpen,
         {.latency = 0.5},
         true,
         "u",
         "failed 2 Network error.@30"},
        {"empty unit",
         AdNetworkId::Second,
         AdFormat::Rewarded,
         {.latency = 0.5},
         false,
         "",
         "failed 1 Invalid ad unit id@30"},
        {"zero latency answers next frame",
         AdNetworkId::Second,
         AdFormat::MediumRectangle,
         {.latency = 0.0},
         false,
         "u",
         "loaded@1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetworkRig rig(c.network);
        rig.fill.Patch(c.network, c.format, c.patch);
        // Offline, the load still waits out its latency and then fails with the error the rig gave
        // the network at construction, code 2, although the rule would have filled it.
        rig.reachability.Set(!c.offline);
        auto slot = rig.network.Create(c.format, c.unit);
        rig.network.SetEvents(slot, rig.Recording());
        rig.network.Load(slot);
        rig.network.Load(slot); // a second request while one is in flight is ignored
        // With zero latency this asks for minus one frame, which the loop in Run treats as none,
        // so the log is checked before a frame has passed.
        rig.Run(c.patch.latency.value_or(1.0) - 1.0 / 60.0);
        EXPECT_TRUE(rig.log.empty()) << "answered early";
        rig.Run(2.0);
        EXPECT_EQ(rig.log, Strings{c.expected});
        // rfind limited to position 0 is a starts-with test: a case that expects a failure must
        // leave the slot not loaded.
        EXPECT_EQ(rig.network.IsLoaded(slot), c.expected.rfind("loaded", 0) == 0);
        // The flag starts true and is cleared by a callback that runs on the rig's own thread; the
        // log check above proves that a callback did run.
        EXPECT_TRUE(rig.offMainThread);
    }
}

// Loads a full-screen advert of `format` with the given rule and returns it ready to show at frame 60.
platform::SimAdNetwork::SlotPtr Loaded(AdNetworkRig& rig, AdFormat format, platform::FillRulePatch patch) {
    // Overrides the latency in the caller's patch, so the advert is ready exactly on frame 60 and
    // the frame numbers in the tests hold.
    patch.latency = 1.0;
    rig.fill.Patch(rig.network.id(), format, patch);
    auto slot = rig.network.Create(format, "unit");
    rig.network.SetEvents(slot, rig.Recording());
    rig.network.Load(slot);
    rig.Run(1.0);
    // Drops the loaded event, so a test sees just what the showing reports.
    rig.log.clear();
    return slot;
}

TEST(AdNetwork, RewardedShowingOpensPaysRewardsAndClosesByItselfAfterItsDuration) {
    AdNetworkRig rig;
    // The showing is requested at frame 60 and opens at 61, but its two seconds run from the
    // request: 1.0 + 2.0 = 3.0 s, which is frame 180. Revenue is reported in millionths, so 0.0125
    // becomes 12500.
    auto slot = Loaded(rig, AdFormat::Rewarded, {.showSeconds = 2.0, .revenue = 0.0125});
    rig.network.Show(slot);
    EXPECT_FALSE(rig.network.IsLoaded(slot)) << "a showing advert is no longer ready";
    rig.Run(0.5);
    ASSERT_TRUE(rig.screen.Current());
    EXPECT_EQ(rig.screen.Current()->kind, "rewarded");
    EXPECT_DOUBLE_EQ(rig.screen.Current()->closesAt, 3.0) << "two seconds from the request";
    rig.Run(2.0);
    EXPECT_EQ(rig.log, (Strings{"opened@61", "paid 12500@61", "reward@180", "closed@180"}));
    EXPECT_FALSE(rig.screen.Current());
    EXPECT_FALSE(rig.network.IsLoaded(slot)) << "a shown advert is spent";
    EXPECT_TRUE(rig.offMainThread);
}

// Ten seconds of holding take the rig to frame 660, far past frame 120 where the one-second
// showing would have ended. Finish shows its effect on the next frame, 661, with the reward ahead
// of closed when the format earns one and the advert was completed.
TEST(AdNetwork, HeldAdvertStaysUntilFinishedAndClosingEarlyEarnsNothing) {
    struct Case {
        const char* name;
        AdFormat format;
        bool completed;
        Strings expected;
    };
    const std::vector<Case> cases{
        {"rewarded watched", AdFormat::Rewarded, true, {"reward@661", "closed@661"}},
        {"rewarded closed early", AdFormat::Rewarded, false, {"closed@661"}},
        {"rewarded interstitial closed early", AdFormat::RewardedInterstitial, false, {"closed@661"}},
        {"interstitial has no reward", AdFormat::Interstitial, true, {"closed@661"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetworkRig rig;
        auto slot = Loaded(rig, c.format, {.showSeconds = 1.0});
        rig.screen.SetHold(true);
        rig.network.Show(slot);
        rig.Run(10.0);
        ASSERT_TRUE(rig.screen.Current()) << "held past its duration";
        rig.log.clear();
        EXPECT_TRUE(rig.screen.Finish(c.completed));
        rig.Run(1.0 / 60.0);
        EXPECT_EQ(rig.log, c.expected);
        EXPECT_FALSE(rig.screen.Current());
        EXPECT_FALSE(rig.screen.Finish(true)) << "nothing left to finish";
    }
}

// Time keeps running under the hold: the showing is due to end at frame 120, is kept up to 240,
// and closes on the first frame after the hold is lifted, without a call to Finish.
TEST(AdNetwork, LiftingTheHoldClosesAnAdvertWhoseTimeRanOut) {
    AdNetworkRig rig;
    auto slot = Loaded(rig, AdFormat::Interstitial, {.showSeconds = 1.0});
    rig.screen.SetHold(true);
    rig.network.Show(slot);
    rig.Run(3.0);
    rig.screen.SetHold(false);
    rig.Run(1.0 / 60.0);
    EXPECT_FALSE(rig.screen.Current());
    EXPECT_EQ(rig.log.back(), "closed@241");
}

TEST(AdNetwork, MisbehavingNetworksReportFailuresInsteadOfHanging) {
    {
        SCOPED_TRACE("reward reported twice");
        AdNetworkRig rig;
        // No revenue is patched, so the 2000 millionths in the log come from the rule's default.
        // Both rewards arrive in the same frame, ahead of closed.
        auto slot = Loaded(rig, AdFormat::Rewarded, {.showSeconds = 1.0, .duplicateReward = true});
        rig.network.Show(slot);
        rig.Run(2.0);
        EXPECT_EQ(rig.log, (Strings{"opened@61", "paid 2000@61", "reward@120", "reward@120", "closed@120"}));
    }
    {
        SCOPED_TRACE("show fails");
        AdNetworkRig rig;
        // A failed showing uses the advert up: nothing opens, and the slot is no longer loaded.
        auto slot = Loaded(rig, AdFormat::Interstitial, {.showError = "Internal error"});
        rig.network.Show(slot);
        rig.Run(1.0);
        EXPECT_EQ(rig.log, Strings{"showFailed Internal error@61"});
        EXPECT_FALSE(rig.screen.Current());
        EXPECT_FALSE(rig.network.IsLoaded(slot));
    }
    {
        SCOPED_TRACE("shown before loaded, and a second advert while one is up");
        AdNetworkRig rig;
        auto first = Loaded(rig, AdFormat::Interstitial, {.showSeconds = 5.0});
        // The patch in Loaded covers interstitials, so this slot keeps its default rule: requested
        // at frame 90, it is loaded one second later at 150.
        auto second = rig.network.Create(AdFormat::AppOpen, "other");
        rig.network.SetEvents(second, rig.Recording());
        // Shown at frame 60 without a load, it fails for not being ready. The try at frame 150 is
        // loaded but fails because the first advert, shown for five seconds, stays up until frame
        // 360.
        rig.network.Show(second);
        rig.network.Show(first);
        rig.Run(0.5);
        rig.network.Load(second);
        rig.Run(1.0);
        rig.network.Show(second);
        rig.Run(0.5);
        EXPECT_EQ(rig.log,
                  (Strings{"showFailed The advert is not ready to be shown@61", "opened@61", "paid 2000@61",
                           "loaded@150", "showFailed Another full-screen advert is on screen@151"}));
        EXPECT_EQ(rig.screen.Current()->kind, "interstitial");
    }
}

TEST(AdNetwork, BannerIsPaidOncePerLoadWhenFirstSeenAndListedWhileVisible) {
    AdNetworkRig rig;
    rig.fill.Patch(AdNetworkId::Second, AdFormat::Banner, {.latency = 0.5, .revenue = 0.0005});
    auto banner = rig.network.Create(AdFormat::Banner, "b", "bottom");
    rig.network.SetEvents(banner, rig.Recording());
    rig.network.Load(banner);
    rig.Run(1.0);
    EXPECT_EQ(rig.log, Strings{"loaded@30"}) << "a hidden banner earns nothing";
    EXPECT_TRUE(rig.screen.Banners().empty());

    // Shown, hidden and shown again between two frames, the banner is still paid once for its
    // load: 0.0005 becomes 500 millionths, on frame 61.
    rig.network.SetBannerVisible(banner, true);
    rig.network.SetBannerVisible(banner, false);
    rig.network.SetBannerVisible(banner, true);
    rig.Run(1.0 / 60.0);
    EXPECT_EQ(rig.log, (Strings{"loaded@30", "paid 500@61"}));
    ASSERT_EQ(rig.screen.Banners().size(), 1u);
    EXPECT_EQ(rig.screen.Banners()[0].position, "bottom");

    // Destroying a visible banner must also take it off the screen's list, and another second of
    // frames adds nothing to the two events already logged.
    rig.network.Destroy(banner);
    rig.Run(1.0);
    EXPECT_TRUE(rig.screen.Banners().empty());
    EXPECT_EQ(rig.log.size(), 2u);
}

} // namespace
