// The analytics outbox: durable at once, safe with any text, and never a reason for the game to stop.
#include "scratch_dir.h"

#include "platform/AnalyticsOutbox.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::AnalyticsOutbox;
using platform::EventCount;

namespace {

TEST(AnalyticsOutbox, EveryEventIsStoredAtOnceWithItsTextIntactAndCountedByName) {
    ScratchDir dir;
    const std::string hostile = "x'); DROP TABLE outbox; --";
    {
        AnalyticsOutbox outbox(dir.path());
        ASSERT_TRUE(outbox.durable());
        outbox.Append({"analytics", "Career_Mode_Complete_12", {}, 1.5});
        outbox.Append({"analytics", "Career_Mode_Complete_12", {}, 2.0});
        outbox.Append({"game_analytics", hostile, {{"message", hostile}, {"value", 0.25}}, 3.0});
        outbox.Clear(); // forgets the memory copy only
        EXPECT_TRUE(outbox.Events().empty());
        // Stored before the outbox is closed: a killed process keeps them.
        auto counts = AnalyticsOutbox::ReadCounts(dir.path());
        ASSERT_TRUE(counts);
        EXPECT_EQ(counts->size(), 2u);
    }
    AnalyticsOutbox reopened(dir.path());
    reopened.Append({"attribution", "ad_revenue", {{"revenue", 0.004}}, 4.0});
    const std::vector<EventCount> expected{{"analytics", "Career_Mode_Complete_12", 2},
                                           {"attribution", "ad_revenue", 1},
                                           {"game_analytics", hostile, 1}};
    EXPECT_EQ(reopened.CountsByName(), expected);
    ASSERT_EQ(reopened.Events().size(), 1u);
    EXPECT_EQ(reopened.Events()[0].params["revenue"], 0.004);
}

TEST(AnalyticsOutbox, AnUnreadableDatabaseIsMovedAsideAndANewOneStarted) {
    ScratchDir dir;
    std::ofstream(dir.path() / AnalyticsOutbox::kFileName) << "this is not a database, it is a text file";
    AnalyticsOutbox outbox(dir.path());
    EXPECT_TRUE(outbox.durable());
    outbox.Append({"analytics", "days_playing3", {}, 0.0});
    EXPECT_EQ(outbox.CountsByName().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "analytics.db.corrupt"));
}

TEST(AnalyticsOutbox, WithoutAWritableFolderEventsAreKeptInMemory) {
    ScratchDir dir;
    const auto blocked = dir.path() / "not-a-folder";
    std::ofstream(blocked) << "a file where the data folder should be";
    AnalyticsOutbox outbox(blocked);
    EXPECT_FALSE(outbox.durable());
    outbox.Append({"analytics", "MaxInter_Failover", {}, 0.0});
    outbox.Append({"analytics", "MaxInter_Failover", {}, 0.1});
    EXPECT_EQ(outbox.Events().size(), 2u);
    EXPECT_EQ(outbox.CountsByName(), (std::vector<EventCount>{{"analytics", "MaxInter_Failover", 2}}));
    EXPECT_FALSE(AnalyticsOutbox::ReadCounts(blocked));
}

} // namespace
