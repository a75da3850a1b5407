/*
 * Checks that what goes into the settings store comes back unchanged from its file: extreme
 * values, keys that look like SQL, writes followed by a kill, and files that cannot be used. Each
 * test writes through one store, lets it close or be killed, and opens the same path again, so the
 * second store has nothing but the file to go by. Whole contents are compared as snapshots, with
 * floats compared by their bits. Files are made in temporary folders, and corrupt ones must be
 * moved aside byte for byte.
 */
#include "engine/store/SettingsStore.h"
#include "testkit/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::SettingsStore;
using namespace std::string_literals;

// Comparing floats directly would not do: NaN never equals itself, and -0.0 equals 0.0 although
// their bits differ.
std::map<std::string, std::uint32_t> FloatBits(const std::map<std::string, float>& floats) {
    std::map<std::string, std::uint32_t> bits;
    for (const auto& [key, value] : floats)
        bits.emplace(key, std::bit_cast<std::uint32_t>(value));
    return bits;
}

void ExpectSameContents(const SettingsStore::Snapshot& actual, const SettingsStore::Snapshot& expected) {
    EXPECT_EQ(actual.ints, expected.ints);
    EXPECT_EQ(FloatBits(actual.floats), FloatBits(expected.floats));
    EXPECT_EQ(actual.strings, expected.strings);
}

TEST(SettingsStoreFile, ValuesReadBackBitForBitAfterReopen) {
    using limits = std::numeric_limits<float>;
    SettingsStore::Snapshot expected;
    // Zero and the two ends of the int range, where a narrower stored type or a lost sign would
    // show.
    expected.ints = {{"i.zero", 0},
                     {"i.min", std::numeric_limits<int>::min()},
                     {"i.max", std::numeric_limits<int>::max()}};
    expected.floats = {{"f.negative zero", -0.0f},      {"f.denormal", limits::denorm_min()},
                       {"f.max", limits::max()},        {"f.inf", limits::infinity()},
                       {"f.-inf", -limits::infinity()}, {"f.tenth", 0.1f},
                       {"f.nan", limits::quiet_NaN()}};
    // The s suffix keeps the zero byte and what follows, so "a\0b"s has three characters. A plain
    // literal would end after the "a".
    expected.strings = {{"s.empty", ""},
                        {"s.unicode", "Fahrer \u00fc\u2713 \u8eca"},
                        {"s.nul", "a\0b"s},
                        {"s.long", std::string(100000, 'x')}};

    testkit::TempDir dir;
    {
        auto store = SettingsStore::OpenFile(dir / "settings.db");
        // Every key first holds another value, so the stored rows are replacements.
        for (const auto& [key, value] : expected.ints)
            store->SetString(key, "old");
        for (const auto& [key, value] : expected.floats)
            store->SetFloat(key, 0.0f);
        for (const auto& [key, value] : expected.strings)
            store->SetInt(key, 1);
        // The second round also changes the type of the int and string keys, from string to int
        // and from int to string. An old row left under the former type would show up as an extra
        // entry in the snapshot.
        for (const auto& [key, value] : expected.ints)
            store->SetInt(key, value);
        for (const auto& [key, value] : expected.floats)
            store->SetFloat(key, value);
        for (const auto& [key, value] : expected.strings)
            store->SetString(key, value);
        // Checks the contents in memory first, so a difference after the reopening must come from
        // saving or loading.
        ExpectSameContents(store->Dump(), expected);
    }
    ExpectSameContents(SettingsStore::OpenFile(dir / "settings.db")->Dump(), expected);
}

TEST(SettingsStoreFile, KeysAndValuesWithSqlTextAreStoredLiterally) {
    const std::string keys[] = {"it's",
                                "\"quoted\"",
                                "x'); DROP TABLE settings; --",
                                "' OR '1'='1",
                                "%",
                                "_",
                                "?1",
                                ":name",
                                "nul\0key"s,
                                ""};
    SettingsStore::Snapshot expected;
    testkit::TempDir dir;
    {
        auto store = SettingsStore::OpenFile(dir / "settings.db");
        for (const std::string& key : keys) {
            // Using the key as its own value sends each text through both places, including the
            // zero byte and the empty key.
            store->SetString(key, key);
            expected.strings.emplace(key, key);
        }
        // If this text were pasted into the SQL, its condition would be true for every row and the
        // deletion would empty the table. Only this key may go, leaving nine of the ten.
        store->DeleteKey("' OR '1'='1");
        expected.strings.erase("' OR '1'='1");
    }
    ExpectSameContents(SettingsStore::OpenFile(dir / "settings.db")->Dump(), expected);
}

// The child writes and is killed the moment the store says the writes are stored: no destructor,
// no close.
TEST(SettingsStoreFile, WriteSurvivesKillRightAfterItIsFlushed) {
    testkit::TempDir dir;
    const std::filesystem::path file = dir / "settings.db";
    // The temporary folder was created before the fork and belongs to the parent. The child leaves
    // through a kill or _exit, so it does not delete it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::OpenFile(file);
        store->SetInt("Coins", 1234);
        store->SetString("Car", "Red");
        if (!store->Flush()) _exit(3);
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checking for SIGKILL rules out both early exits: code 3 for a failed Flush and code 4 for a
    // kill that did not work.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    auto store = SettingsStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("Coins"), 1234);
    EXPECT_EQ(store->GetString("Car"), "Red");
}

// Gives the same bytes on every run, beginning 11, 48, 85, so a failure can be repeated. They do
// not match the text that a SQLite file starts with.
std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 37 + 11) & 0xff);
    return bytes;
}

// A valid SQLite file whose "settings" table is not ours.
void WriteForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table has the name the store uses but other columns, so the file opens without an error
    // and only a look at the table shows that it does not fit.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (a, b); INSERT INTO settings VALUES (1, 2);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct CorruptCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST(SettingsStoreFile, CorruptFileIsMovedAsideAndStoreStartsFresh) {
    const CorruptCase cases[] = {
        {"garbage", [](const std::filesystem::path& f) { testkit::WriteBytes(f, Garbage(8192)); }},
        {"damaged after the header",
         [](const std::filesystem::path& f) {
             // The 16 bytes of a valid SQLite signature plus 4080 bytes of garbage make 4096, so a
             // check of the signature alone would accept the file.
             testkit::WriteBytes(f, "SQLite format 3\0"s + Garbage(4080));
         }},
        {"another program's table", WriteForeignDatabase},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        const std::filesystem::path file = dir / "settings.db";
        c.make(file);
        // Kept in memory to compare with the files moved aside and to put the same corrupt file
        // back for the second round.
        const std::string original = testkit::ReadBytes(file);
        // A second corruption goes to the next free name and leaves the first one alone.
        for (const char* aside : {"settings.db.corrupt-1", "settings.db.corrupt-2"}) {
            // In the second round this replaces the working database left by the first.
            // "corrupt-1" is taken by then, so the file must go to "corrupt-2".
            testkit::WriteBytes(file, original);
            testing::internal::CaptureStderr();
            auto store = SettingsStore::OpenFile(file);
            const std::string log = testing::internal::GetCapturedStderr();

            // Counts line breaks, so the whole event may log one line and nothing else.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_THAT(log, testing::HasSubstr("corrupt"));
            EXPECT_THAT(log, testing::HasSubstr((dir / aside).string()));
            // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not
            // thousands of raw bytes.
            EXPECT_TRUE(testkit::ReadBytes(dir / aside) == original)
                << aside << " differs from the corrupt file";
            EXPECT_TRUE(store->healthy());
            EXPECT_FALSE(store->HasKey("a"));

            // The fresh store must be usable at once, under the original path, and still hold the
            // value after being reopened.
            store->SetInt("Coins", 3);
            store.reset();
            EXPECT_EQ(SettingsStore::OpenFile(file)->GetInt("Coins"), 3);
        }
        // Checked again after both rounds, when a second move onto the same name would have
        // replaced the first copy.
        EXPECT_TRUE(testkit::ReadBytes(dir / "settings.db.corrupt-1") == original)
            << "the first copy changed";
    }
}

} // namespace
