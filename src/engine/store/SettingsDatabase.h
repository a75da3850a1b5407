#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite file behind a SettingsStore: one row per key, WAL journal, every transaction synced
// before it is reported stored.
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

// Why a file could not be opened or written: the full message for the log and a few words for the
// player ("disk full").
struct DbError {
    std::string message;
    std::string reason;
};

class SettingsDatabase {
public:
    struct Opened {
        std::unique_ptr<SettingsDatabase> db; // null when the file could not be opened
        std::vector<StoredSetting> rows;
        DbError error; // why db is null
        // False when the rows may be incomplete: the file was damaged, empty or not opened.
        bool intact = false;
        // What the player should be told about the saved progress found (damage, salvage), or "".
        std::string notice;
    };

    // Opens the file read-write, creating it and its folders, checks it and reads every row.
    // A damaged file is moved aside to a numbered copy, every row still readable in it is written
    // into a fresh file, and what was saved is logged.
    static Opened Open(const std::filesystem::path& file);
    // Best effort for a file that cannot be opened for writing: whatever rows can be read.
    static std::vector<StoredSetting> ReadOnly(const std::filesystem::path& file);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Stores the changes in one transaction, after removing every row when clearAll is set.
    // On failure nothing is changed and the error is returned.
    std::optional<DbError> Apply(bool clearAll, std::span<const SettingChange> changes);
    // Copies the log's commits into the database file, syncs it and empties the log, so that damage
    // to the log can no longer take them. False when another connection held it back.
    bool Checkpoint();

private:
    SettingsDatabase() = default;
    // droppedLogBytes: write-ahead log bytes that recovery found to be no complete write.
    static std::unique_ptr<SettingsDatabase> Connect(const std::filesystem::path& file,
                                                     std::vector<StoredSetting>& rows,
                                                     std::uintmax_t& droppedLogBytes);
    void Run(sqlite3_stmt* statement);

    // Declared first so that it is closed after the statements are finalized.
    SqliteConnection connection_;
    SqliteStatement begin_, commit_, rollback_, clear_, upsert_, erase_;
};

} // namespace engine::store
