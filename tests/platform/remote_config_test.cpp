// Remote configuration: an asynchronous fetch of the server values with overrides, answered after its
// latency on the simulated clock, failing the ways a real one fails.
#include "platform_rig.h"

#include <gtest/gtest.h>

using platform::FetchResult;
using platform::RemoteConfigServer;
using platform::TaskOutcome;

namespace {

TEST(RemoteConfig, OverridesParseAsJsonValuesOrPlainText) {
    struct Case {
        const char* argument;
        std::optional<std::pair<std::string, nlohmann::json>> expected;
    };
    // Only the first = splits name from value, so a=b stays whole. A value that reads as a JSON
    // bool or number takes that type, while a list stays plain text and an empty value is an empty
    // string. A missing = or an empty name gives no override.
    const std::vector<Case> cases{
        {"Ads_Status=false", std::pair{std::string("Ads_Status"), nlohmann::json(false)}},
        {"Level=12", std::pair{std::string("Level"), nlohmann::json(12)}},
        {"Name=a=b", std::pair{std::string("Name"), nlohmann::json("a=b")}},
        {"List=[1,2]", std::pair{std::string("List"), nlohmann::json("[1,2]")}},
        {"Empty=", std::pair{std::string("Empty"), nlohmann::json("")}},
        {"=true", std::nullopt},
        {"Ads_Status", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoteConfigServer::ParseOverride(c.argument), c.expected) << c.argument;
}

TEST(RemoteConfig, FetchDeliversServerValuesAfterItsLatencyAndFailsByTheServersBehaviour) {
    struct Case {
        const char* name;
        FetchResult result;
        bool offline;
        TaskOutcome outcome;
        platform::LastFetchStatus status;
        bool adsOn; // Ads_Status after activation (the default registered is false)
    };
    using S = platform::LastFetchStatus;
    // The offline row keeps the result at Success so that the lost connection alone causes the
    // fault. The pending row completes its task without bringing values, so completion by itself
    // does not mean the fetch succeeded.
    const std::vector<Case> cases{
        {"success", FetchResult::Success, false, TaskOutcome::Completed, S::Success, true},
        {"offline", FetchResult::Success, true, TaskOutcome::Faulted, S::Failure, false},
        {"throttled", FetchResult::Throttled, false, TaskOutcome::Faulted, S::Failure, false},
        {"pending", FetchResult::Pending, false, TaskOutcome::Completed, S::Pending, false},
        {"canceled", FetchResult::Canceled, false, TaskOutcome::Canceled, S::Failure, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rig, so the clock starts at 0 and no values carry over. The
        // override is true where the default is false, which tells a fetched value from the
        // default.
        PlatformRig rig({STUNT_CONTENT_DIR, {}, c.offline, {"Ads_Status=true", "Extra=7"}});
        auto& server = rig.platform.remoteServer();
        server.SetBehaviour({.fetchLatency = 1.0, .result = c.result, .throttleSeconds = 60.0});
        auto& config = rig.platform.analytics().remoteConfig();
        std::optional<TaskOutcome> outcome;
        config.SetDefaultsAsync({{"Ads_Status", false}}, {});
        config.FetchAsync(0.0,
                          [&](TaskOutcome o) { rig.platform.mainThread().Post([&, o] { outcome = o; }); });
        // 59 frames end at 59/60 s; the single frame after them brings the clock to 1.0, when the
        // answer is due.
        rig.Run(59.0 / 60.0);
        EXPECT_FALSE(outcome) << "answered before its latency";
        rig.Run(1.0 / 60.0);
        ASSERT_EQ(outcome, c.outcome);
        EXPECT_EQ(config.Info().lastFetchStatus, c.status);
        if (c.result == FetchResult::Throttled) {
            // The fetch is answered at 1.0 s and the 60 s throttle counts from there.
            EXPECT_DOUBLE_EQ(config.Info().throttledEndTime, 61.0);
        }
        config.ActivateAsync({});
        rig.Run(1.0 / 60.0);
        EXPECT_EQ(config.GetValue("Ads_Status").BooleanValue(), c.adsOn);
        // Extra has no default, so without fetched values it reads as null JSON.
        EXPECT_EQ(config.GetValue("Extra").value, c.adsOn ? nlohmann::json(7) : nlohmann::json());
    }
}

} // namespace
