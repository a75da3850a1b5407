// Analytics start-up and the remote switches: events only once analytics is up, switches only from a
// successful fetch of this run.
#include "services_world.h"

#include "engine/core/Guarded.h"
#include "services/AnalyticsNames.h"
#include "services/GameAnalytics.h"
#include "testkit/TempDir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Every case gets a fresh world, whose constructor sets both switches back to false, so a true can
// only come from that case's own fetch.
TEST(Analytics, SwitchesComeOnlyFromASuccessfulFetchAndEventsOnlyOnceAnalyticsIsUp) {
    struct Case {
        const char* name;
        platform::DependencyStatus dependencies;
        platform::FetchResult fetch;
        std::vector<std::string> remote; // server values laid over remote_config.json
        // Expected values of ads_Status and appopen_Status after start-up.
        bool ads, appOpen;
        bool eventsSent;
    };
    using D = platform::DependencyStatus;
    using F = platform::FetchResult;
    // The first case has no overrides, so its two true values come from remote_config.json itself.
    // The string case shows that a quoted "true" counts as true and a bare 0 as false. In the last
    // case the fetch would succeed, yet the switches stay off because analytics is missing.
    const std::vector<Case> cases{
        {"fetched", D::Available, F::Success, {}, true, true, true},
        {"server turns ads off", D::Available, F::Success, {"Ads_Status=false"}, false, true, true},
        {"string values",
         D::Available,
         F::Success,
         {"Ads_Status=\"true\"", "Appopen_Status=0"},
         true,
         false,
         true},
        {"fetch fails", D::Available, F::Error, {}, false, false, true},
        {"throttled", D::Available, F::Throttled, {}, false, false, true},
        {"still pending", D::Available, F::Pending, {}, false, false, true},
        {"analytics missing", D::UnavailableMissing, F::Success, {}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesWorld world({STUNT_CONTENT_DIR, {}, false, c.remote});
        world.platform.analytics().SetDependencyStatus(c.dependencies);
        // Read, changed and written back, so that only the fetch result differs from the server's
        // other settings. This happens before the component exists, so its start-up already meets
        // the case's conditions.
        auto behaviour = world.platform.remoteServer().behaviour();
        behaviour.result = c.fetch;
        world.platform.remoteServer().SetBehaviour(behaviour);
        world.engine->Create("Analytics").AddComponent<services::firebasecall>();
        services::firebasecall::Event(
            "too_early"); // before the dependency check answers: dropped, not queued
        world.Run(3.0);
        services::firebasecall::Event("Career_Mode_Complete_12");
        EXPECT_EQ(services::firebasecall::ads_Status, c.ads);
        EXPECT_EQ(services::firebasecall::appopen_Status, c.appOpen);
        // level_start is not sent by this test's own calls but appears during start-up, ahead of
        // the event sent afterwards. The exact comparison also proves that too_early never arrives
        // late.
        const std::vector<std::string> expected =
            c.eventsSent ? std::vector<std::string>{"level_start", "Career_Mode_Complete_12"}
                         : std::vector<std::string>{};
        EXPECT_EQ(world.EventNames(), expected);
    }
}

TEST(Analytics, AServerWithoutTheSwitchLeavesItAtItsRegisteredDefault) {
    // A content folder whose server knows only the app-open switch.
    const testkit::TempDir folder;
    const std::filesystem::path& content = folder.path();
    std::filesystem::create_directories(content / "config");
    std::filesystem::copy_file(std::filesystem::path(STUNT_CONTENT_DIR) / "config" / "ads.json",
                               content / "config" / "ads.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // world below is built on the folder.
    std::ofstream(content / "config" / "remote_config.json") << R"({"values": {"Appopen_Status": true}})";
    {
        ServicesWorld world({content, {}, false, {}});
        world.engine->Create("Analytics").AddComponent<services::firebasecall>();
        world.Run(3.0);
        EXPECT_FALSE(services::firebasecall::ads_Status);
        // This switch turning true proves that the fetch worked, so the other one is false because
        // its key is absent and not because the fetch failed.
        EXPECT_TRUE(services::firebasecall::appopen_Status);
    }
}

// The prefixes are irregular and the level is appended with no separator of its own. Mode 4's
// prefix ends in "new2", so level 3 gives "new23", while mode 0's ends in an underscore and gives
// "Start_12".
TEST(Analytics, EventNamesAreThePrefixFollowedByTheLevel) {
    using namespace services::analytics_names;
    EXPECT_EQ(LevelStart(0, 12), "Career_Mode_level_Start_12");
    EXPECT_EQ(LevelStart(1, 12), "Free_Mode_Start12");
    EXPECT_EQ(LevelStart(4, 3), "GtStunt_Mode_Start_new23");
    // A mode without a name for this event yields no value instead of an empty or made-up name.
    EXPECT_EQ(LevelStart(7, 3), std::nullopt);
    EXPECT_EQ(LevelComplete(3, 5), "MagaRamp_Mode_Complete_new25");
    // Level 0 is written out like any other number.
    EXPECT_EQ(LevelFailedTimeOver(6, 0), "Gta_MagaRamp_Mode_Failed_time_over0");
    EXPECT_EQ(LevelFailedDownTrack(2, 9), "Multiplayer_Mode_Failed_down_track9");
    EXPECT_EQ(LevelFailedTimeOver(5, 1), std::nullopt);
    EXPECT_EQ(ParkingFailedHitHurdles(4), "Parking_Mode_Failed_Hit_Hurdles4");
    EXPECT_EQ(ProgressionStart(2, 7), "Mode2Level7");
    EXPECT_EQ(ProgressionComplete(2, 7), "Mode2Level Complete7");
    EXPECT_EQ(ProgressionFail(16, kFailDownTrack, 3), "Mode16Vehicle Down From Track3");
}

TEST(Analytics, AFailedGuardedStepSendsACriticalErrorWithItsSuffix) {
    ServicesWorld world;
    // Comes before the guarded step, so that the failure has a service to go to.
    services::GameAnalytics::Initialize();
    engine::Guarded(services::analytics_names::errors::kGameplayPanel,
                    [] { throw std::runtime_error("missing"); });
    // No frame has run since the throw, so the event must be sent within the Guarded call itself.
    const auto events = world.platform.outbox().Events();
    // Stops the test here if the count is wrong, so events[0] is never read from an empty list.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].service, "game_analytics");
    EXPECT_EQ(events[0].params["severity"], "critical");
    // The exception's own text comes first and the step's suffix follows, its run of three spaces
    // included.
    EXPECT_EQ(events[0].params["message"], "missing error due to   gameplay panel");
}

} // namespace
