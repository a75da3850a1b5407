#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite file behind a SettingsStore: one row per key, WAL journal, every transaction synced.
namespace engine::store {

using SettingValue = std::variant<int, float, std::string>;

struct StoredSetting {
    std::string key;
    SettingValue value;
};

// One key to write; a null value removes the key.
struct SettingChange {
    std::string_view key;
    const SettingValue* value;
};

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

class SettingsDatabase {
public:
    struct Opened {
        std::unique_ptr<SettingsDatabase> db; // null when the file could not be opened
        std::vector<StoredSetting> rows;
        std::string error; // why db is null
    };

    // Opens the file read-write, creating it and its folders, checks it and reads every row.
    // A corrupt file is moved aside (with its journal files) and a fresh one is created.
    static Opened Open(const std::filesystem::path& file);
    // Best effort for a file that cannot be opened for writing: whatever rows can be read.
    static std::vector<StoredSetting> ReadOnly(const std::filesystem::path& file);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Stores the changes in one transaction, after removing every row when clearAll is set.
    // On failure nothing is changed and the error is returned; success returns "".
    std::string Apply(bool clearAll, std::span<const SettingChange> changes);

private:
    SettingsDatabase() = default;
    static std::unique_ptr<SettingsDatabase> Connect(const std::filesystem::path& file,
                                                     std::vector<StoredSetting>& rows);
    void Run(sqlite3_stmt* statement);

    // Declared first so that it is closed after the statements are finalized.
    SqliteConnection connection_;
    SqliteStatement begin_, commit_, rollback_, clear_, upsert_, erase_;
};

} // namespace engine::store
