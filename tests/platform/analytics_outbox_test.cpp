// The analytics outbox: durable at once, safe with any text, and never a reason for the game to stop.
#include "testkit/TempDir.h"

#include "platform/AnalyticsOutbox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

using platform::AnalyticsOutbox;
using platform::EventCount;

namespace {

TEST(AnalyticsOutbox, EveryEventIsStoredAtOnceWithItsTextIntactAndCountedByName) {
    testkit::TempDir dir;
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
        std::string error;
        auto counts = AnalyticsOutbox::ReadCounts(dir.path(), error);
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

std::int64_t Total(const std::vector<EventCount>& counts) {
    std::int64_t total = 0;
    for (const auto& c : counts)
        total += c.count;
    return total;
}

// Each damaged file is kept under a name of its own, the oldest dropped beyond the cap.
TEST(AnalyticsOutbox, EachUnreadableDatabaseIsKeptAsANumberedCopyAndANewOneStarted) {
    testkit::TempDir dir;
    const auto file = dir.path() / AnalyticsOutbox::kFileName;
    for (int n = 1; n <= 7; ++n) {
        std::ofstream(file) << "not a database, damage number " << n;
        AnalyticsOutbox outbox(dir.path());
        EXPECT_TRUE(outbox.durable());
        outbox.Append({"analytics", "days_playing3", {}, 0.0});
        EXPECT_EQ(outbox.CountsByName().size(), 1u);
    }
    for (int n = 1; n <= 7; ++n) {
        const auto copy = dir.path() / ("analytics.db.corrupt-" + std::to_string(n));
        EXPECT_EQ(std::filesystem::exists(copy), n > 2) << copy;
    }
    std::ifstream latest(dir.path() / "analytics.db.corrupt-7");
    std::string text((std::istreambuf_iterator<char>(latest)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a database, damage number 7");
}

// One bad page inside a valid file: the report says so instead of printing nothing, and the
// game moves the file aside instead of appending to it.
TEST(AnalyticsOutbox, ADamagedPageIsReportedAndTheFileReplaced) {
    testkit::TempDir dir;
    const auto file = dir.path() / AnalyticsOutbox::kFileName;
    {
        AnalyticsOutbox outbox(dir.path());
        for (int i = 0; i < 400; ++i)
            outbox.Append({"analytics",
                           "Career_Mode_Complete_" + std::to_string(i),
                           {{"pad", std::string(100, 'p')}},
                           0});
    }
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 4096 / 2 * 4096));
        bytes << std::string(4096, '\x5a');
    }
    std::string error;
    EXPECT_FALSE(AnalyticsOutbox::ReadCounts(dir.path(), error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;

    AnalyticsOutbox outbox(dir.path());
    EXPECT_TRUE(outbox.durable());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "analytics.db.corrupt-1"));
    outbox.Append({"analytics", "after", {}, 0});
    EXPECT_EQ(Total(outbox.CountsByName()), 1);
}

// A file another program holds locked (a second copy of the game, a tool reading it) is in use,
// not damaged: it stays where it is, whole, and this outbox keeps its events in memory.
TEST(AnalyticsOutbox, AFileLockedByAnotherConnectionIsNeitherMovedNorTakenForDamage) {
    testkit::TempDir dir;
    const auto file = dir.path() / AnalyticsOutbox::kFileName;
    AnalyticsOutbox(dir.path()).Append({"analytics", "kept", {}, 0});
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO outbox (service, name, params, time) VALUES ('analytics', 'held', '{}', 0); "
                           "COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        AnalyticsOutbox second(dir.path());
        EXPECT_FALSE(second.durable());
        second.Append({"analytics", "in_memory", {}, 0});
        EXPECT_EQ(second.Events().size(), 1u);
    }
    std::string busy;
    EXPECT_FALSE(AnalyticsOutbox::ReadCounts(dir.path(), busy));
    EXPECT_NE(busy.find("locked by another program"), std::string::npos) << busy;
    sqlite3_close(holder);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.db.corrupt-1"));
    std::string error;
    const auto counts = AnalyticsOutbox::ReadCounts(dir.path(), error);
    ASSERT_TRUE(counts) << error;
    EXPECT_EQ(*counts, (std::vector<EventCount>{{"analytics", "held", 1}, {"analytics", "kept", 1}}));
}

// Nothing is ever delivered from the stand-in, so only the newest events are kept: the file
// stops growing however long the game runs.
TEST(AnalyticsOutbox, TheFileKeepsOnlyTheNewestEvents) {
    testkit::TempDir dir;
    AnalyticsOutbox outbox(dir.path());
    const std::size_t sent = AnalyticsOutbox::kKeptEvents + 3 * AnalyticsOutbox::kTrimEvery;
    for (std::size_t i = 0; i < sent; ++i)
        outbox.Append({"analytics", i < 3 * AnalyticsOutbox::kTrimEvery ? "old" : "new", {}, 0});
    const std::vector<EventCount> counts = outbox.CountsByName();
    EXPECT_LE(Total(counts),
              static_cast<std::int64_t>(AnalyticsOutbox::kKeptEvents + AnalyticsOutbox::kTrimEvery));
    EXPECT_GE(Total(counts), static_cast<std::int64_t>(AnalyticsOutbox::kKeptEvents));
    for (const auto& c : counts)
        if (c.name == "old") ADD_FAILURE() << c.count << " of the oldest events are still kept";
}

TEST(AnalyticsOutbox, WithoutAWritableFolderEventsAreKeptInMemory) {
    testkit::TempDir dir;
    const auto blocked = dir.path() / "not-a-folder";
    std::ofstream(blocked) << "a file where the data folder should be";
    AnalyticsOutbox outbox(blocked);
    EXPECT_FALSE(outbox.durable());
    outbox.Append({"analytics", "MaxInter_Failover", {}, 0.0});
    outbox.Append({"analytics", "MaxInter_Failover", {}, 0.1});
    EXPECT_EQ(outbox.Events().size(), 2u);
    EXPECT_EQ(outbox.CountsByName(), (std::vector<EventCount>{{"analytics", "MaxInter_Failover", 2}}));
    std::string error;
    EXPECT_FALSE(AnalyticsOutbox::ReadCounts(blocked, error));
}

} // namespace
