// The automation driver's face of the simulated services: requests in, replies out, bad requests
// refused with the field named.
#include "platform_rig.h"

#include "platform/AutomationApi.h"

#include <gtest/gtest.h>

namespace automation = platform::automation;
using engine::Value;

namespace {

// Sends JSON requests to the automation functions and checks the replies, the state of the
// services behind them and the text of refusals. Those functions take no platform argument; they
// work on the current platform, which this rig sets to its own for the length of a test. The base
// is built before the pointer is set and destroyed after it is cleared, so the pointer does not
// outlive the platform it names.
struct CurrentPlatform : PlatformRig {
    CurrentPlatform() { platform::Platform::SetCurrent(&platform); }
    ~CurrentPlatform() { platform::Platform::SetCurrent(nullptr); }
};

TEST(AutomationApi, AdsSetShapesTheNextAnswersAndCurrentAndFinishDriveTheScreen) {
    CurrentPlatform rig;
    automation::AdsSet(
        {{"network", "primary"}, {"format", "rewarded"}, {"latency", 0.5}, {"showSeconds", 1.0}});
    // Hold alone is a complete request: the network and format that a fill rule needs are not
    // demanded here.
    automation::AdsSet({{"hold", true}});
    auto& sdk = rig.platform.primaryAds();
    sdk.LoadRewardedAd("u");
    rig.Run(0.5);
    sdk.ShowRewardedAd("u");
    // Three seconds is well past the one-second showing, so it is the hold that keeps the advert
    // current.
    rig.Run(3.0);
    Value current = automation::AdsCurrent();
    EXPECT_EQ(current["held"], true);
    EXPECT_EQ(current["fullScreen"]["network"], "primary");
    EXPECT_EQ(current["fullScreen"]["kind"], "rewarded");
    EXPECT_EQ(current["fullScreen"]["unit"], "u");
    EXPECT_EQ(automation::AdsFinish({{"completed", false}}), Value({{"finished", true}}));
    // One frame is stepped so that the finish takes effect before the screen is read again.
    rig.Run(1.0 / 60.0);
    EXPECT_TRUE(automation::AdsCurrent()["fullScreen"].is_null());
    EXPECT_EQ(automation::AdsFinish(Value::object()), Value({{"finished", false}}));

    // A unit can stand in place of a format; the rule then applies to b1 and leaves b0 filling.
    automation::AdsSet(
        {{"network", "second"}, {"unit", "b1"}, {"fill", false}, {"error", "No ads meet eCPM floor"}});
    EXPECT_FALSE(
        rig.platform.fill().Get(platform::AdNetworkId::Second, platform::AdFormat::Banner, "b1").fill);
    EXPECT_TRUE(
        rig.platform.fill().Get(platform::AdNetworkId::Second, platform::AdFormat::Banner, "b0").fill);
}

TEST(AutomationApi, NetRemoteAndEventsReachTheirServices) {
    CurrentPlatform rig;
    automation::NetSet({{"reachable", false}});
    EXPECT_FALSE(rig.platform.reachability().IsReachable());
    automation::RemoteSet({{"values", {{"Ads_Status", false}, {"Extra", "x"}}}});
    EXPECT_EQ(rig.platform.remoteServer().Values()["Ads_Status"], false);
    rig.platform.outbox().Append({"analytics", "MaxInter_Failover", {{"k", 1}}, 2.5});
    // The reply carries the events held before the clear, and the next request finds none.
    Value first = automation::Events({{"clear", true}});
    ASSERT_EQ(first["events"].size(), 1u);
    EXPECT_EQ(first["events"][0], Value({{"service", "analytics"},
                                         {"name", "MaxInter_Failover"},
                                         {"params", {{"k", 1}}},
                                         {"time", 2.5}}));
    EXPECT_TRUE(automation::Events(Value::object())["events"].empty());
}

TEST(AutomationApi, MalformedRequestsNameTheirFault) {
    CurrentPlatform rig;
    // With network and format both absent, the network is named first. A negative latency passes
    // as a number and is refused for its range, hence the different wording.
    const std::vector<std::pair<Value, std::string>> cases{
        {Value::object(), "network: missing"},
        {{{"network", "third"}, {"format", "banner"}}, "network: expected \"primary\" or \"second\""},
        {{{"network", "second"}}, "format: missing"},
        {{{"network", "second"}, {"format", "popup"}}, "format: unknown advert format \"popup\""},
        {{{"network", "second"}, {"format", "banner"}, {"fill", "yes"}}, "fill: expected true or false"},
        {{{"network", "second"}, {"format", "banner"}, {"latency", -1}},
         "latency must be zero or more seconds"},
    };
    for (const auto& [request, message] : cases) {
        try {
            automation::AdsSet(request);
            ADD_FAILURE() << "accepted " << request.dump();
        } catch (const engine::BadValue& error) {
            EXPECT_EQ(error.what(), message) << request.dump();
        }
    }
    EXPECT_THROW(automation::NetSet(Value::object()), engine::BadValue);
    // An array is refused as a remote value, while the boolean and the string sent in the test
    // above are accepted.
    EXPECT_THROW(automation::RemoteSet({{"values", {{"Ads_Status", Value::array()}}}}), engine::BadValue);
}

} // namespace
