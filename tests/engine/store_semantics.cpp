/*
 * Checks three rules of the settings store: a key holds one value under the type last written,
 * Prefs() reaches the installed store only while that store lives, and a store refuses calls from
 * a thread other than its creator's. The type rules form a table. Each row writes to a store, and
 * ExpectHolds compares the getters and the dump with the row's expected value, first in memory,
 * then in a file, then in that file opened again.
 */
#include "engine/store/SettingsStore.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using engine::SettingsStore;

constexpr std::string_view kKey = "Coins";

// What kKey holds: at most one of these is set.
struct Held {
    std::optional<int> number;
    std::optional<float> real;
    std::optional<std::string> text;
};

struct TypeCase {
    const char* name;
    // Runs twice per row, on the memory store and on the file store, so it must not depend on
    // anything but the store it is given.
    std::function<void(SettingsStore&)> write;
    Held held;
};

const TypeCase kTypeCases[] = {
    {"never set", [](SettingsStore&) {}, {}},
    {"int", [](SettingsStore& s) { s.SetInt(kKey, 7); }, {7, {}, {}}},
    {"float", [](SettingsStore& s) { s.SetFloat(kKey, 2.5f); }, {{}, 2.5f, {}}},
    {"string", [](SettingsStore& s) { s.SetString(kKey, "seven"); }, {{}, {}, "seven"}},
    {"empty string is a value", [](SettingsStore& s) { s.SetString(kKey, ""); }, {{}, {}, ""}},
    {"string replaces int",
     [](SettingsStore& s) {
         s.SetInt(kKey, 7);
         s.SetString(kKey, "x");
     },
     {{}, {}, "x"}},
    {"float replaces string",
     [](SettingsStore& s) {
         s.SetString(kKey, "x");
         s.SetFloat(kKey, -1.0f);
     },
     {{}, -1.0f, {}}},
    {"int replaces float",
     [](SettingsStore& s) {
         s.SetFloat(kKey, 2.5f);
         s.SetInt(kKey, 0);
     },
     {0, {}, {}}},
    {"deleted",
     [](SettingsStore& s) {
         s.SetInt(kKey, 7);
         s.DeleteKey(kKey);
     },
     {}},
    {"deleted with all",
     [](SettingsStore& s) {
         s.SetFloat(kKey, 1.0f);
         // The second key shows that DeleteAll clears more than kKey: ExpectHolds wants the whole
         // dump empty for this row.
         s.SetString("Other", "y");
         s.DeleteAll();
     },
     {}},
    {"set again after DeleteAll",
     [](SettingsStore& s) {
         s.SetInt(kKey, 1);
         s.DeleteAll();
         s.SetInt(kKey, 2);
     },
     {2, {}, {}}},
};

// Reading under another type must give the caller's fallback, not a conversion: with the int 7
// stored, GetFloat(kKey, -1.5f) has to return -1.5, not 7.
void ExpectHolds(const SettingsStore& store, const Held& held) {
    const bool present = held.number || held.real || held.text;
    EXPECT_EQ(store.HasKey(kKey), present);
    EXPECT_EQ(store.GetInt(kKey), held.number.value_or(0));
    // A second fallback is needed because a stored 0 and a missing key both read as 0 above; here
    // they give 0 and -1.
    EXPECT_EQ(store.GetInt(kKey, -1), held.number.value_or(-1));
    EXPECT_EQ(store.GetFloat(kKey), held.real.value_or(0.0f));
    EXPECT_EQ(store.GetFloat(kKey, -1.5f), held.real.value_or(-1.5f));
    EXPECT_EQ(store.GetString(kKey), held.text.value_or(""));
    EXPECT_EQ(store.GetString(kKey, "fallback"), held.text.value_or("fallback"));

    const SettingsStore::Snapshot dump = store.Dump();
    // Counting over all three maps catches an old value left behind under its former type, so a
    // row may leave no key but kKey in the store.
    EXPECT_EQ(dump.ints.size() + dump.floats.size() + dump.strings.size(), present ? 1u : 0u);
    EXPECT_EQ(dump.ints.contains(std::string(kKey)), held.number.has_value());
    EXPECT_EQ(dump.floats.contains(std::string(kKey)), held.real.has_value());
    EXPECT_EQ(dump.strings.contains(std::string(kKey)), held.text.has_value());
}

// The same rules hold in memory, in a file-backed store, and in that file opened again.
TEST(SettingsStoreTypes, KeyReadsOnlyAsTheTypeLastStored) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        auto memory = SettingsStore::InMemory();
        c.write(*memory);
        ExpectHolds(*memory, c.held);

        testkit::TempDir dir;
        {
            // This scope destroys the first store before the file is opened again, so the last
            // check sees what reached the file.
            auto file = SettingsStore::OpenFile(dir / "settings.db");
            c.write(*file);
            ExpectHolds(*file, c.held);
            EXPECT_TRUE(file->Flush());
        }
        ExpectHolds(*SettingsStore::OpenFile(dir / "settings.db"), c.held);
    }
}

TEST(SettingsStoreCurrent, PrefsIsTheInstalledStoreAndThrowsWithoutOne) {
    // Clears any store installed earlier, so the first throw does not depend on test order.
    engine::SetCurrentStore(nullptr);
    EXPECT_THROW(engine::Prefs(), std::logic_error);
    {
        auto store = SettingsStore::InMemory();
        engine::SetCurrentStore(store.get());
        engine::Prefs().SetInt(kKey, 3);
        EXPECT_EQ(store->GetInt(kKey), 3);
    }
    // A destroyed store uninstalls itself instead of leaving Prefs() dangling.
    EXPECT_THROW(engine::Prefs(), std::logic_error);
}

TEST(SettingsStoreThreads, UseFromAnotherThreadThrows) {
    auto store = SettingsStore::InMemory();
    int failures = 0;
    std::thread worker([&] {
        // Each exception is caught inside the worker, since one that left the thread function
        // would end the whole process.
        try {
            store->GetInt(kKey);
        } catch (const std::logic_error&) {
            ++failures;
        }
        try {
            store->SetInt(kKey, 1);
        } catch (const std::logic_error&) {
            ++failures;
        }
    });
    worker.join();
    EXPECT_EQ(failures, 2);
    // Back on the creating thread the read is allowed, and it shows that the refused SetInt stored
    // nothing.
    EXPECT_FALSE(store->HasKey(kKey));
}

} // namespace
