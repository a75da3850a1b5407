#include "engine/store/SettingsDatabase.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace engine::store {
namespace {

// Keys and values only ever reach SQLite as bound parameters.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM settings";

constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

// Another instance of the game may hold the write lock for the length of one tiny transaction.
constexpr int kBusyTimeoutMs = 2000;

struct DbFailure {
    std::string message;
    bool corrupt; // the file is damaged or is not a settings database: only then is it moved aside
};

bool IsCorruptionCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

DbFailure Failure(sqlite3* db, int rc, std::string_view doing, bool corrupt) {
    std::string message(doing);
    message += ": ";
    message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    message += " (SQLite code " + std::to_string(rc) + ")";
    return {std::move(message), corrupt};
}

DbFailure Failure(sqlite3* db, int rc, std::string_view doing) {
    return Failure(db, rc, doing, IsCorruptionCode(rc));
}

// A statement the settings table does not accept means the file holds some other schema.
SqliteStatement PrepareOnSchema(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK)
        throw Failure(db, rc, "preparing the settings table",
                      IsCorruptionCode(rc) || (rc & 0xff) == SQLITE_ERROR);
    return statement;
}

SqliteStatement Prepare(sqlite3* db, const char* sql, std::string_view doing) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) throw Failure(db, rc, doing);
    return statement;
}

void Exec(sqlite3* db, const char* sql, std::string_view doing) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw Failure(db, rc, doing);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string_view(text, static_cast<size_t>(size)) : std::string_view();
}

void SwitchToWal(sqlite3* db) {
    SqliteStatement mode = Prepare(db, "PRAGMA journal_mode = WAL", "switching to WAL");
    const int rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) throw Failure(db, rc, "switching to WAL");
    const std::string_view journal = ColumnText(mode.get(), 0);
    if (journal != "wal") throw DbFailure{"the journal mode stayed '" + std::string(journal) + "'", false};
}

void QuickCheck(sqlite3* db) {
    SqliteStatement check = Prepare(db, "PRAGMA quick_check", "checking the file");
    std::string problems;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const std::string_view line = ColumnText(check.get(), 0);
        if (line != "ok") problems += std::string(problems.empty() ? "" : "; ") + std::string(line);
    }
    if (rc != SQLITE_DONE) throw Failure(db, rc, "checking the file");
    if (!problems.empty()) throw DbFailure{"integrity check failed: " + problems, true};
}

std::optional<SettingValue> DecodeValue(sqlite3_stmt* row) {
    const std::string_view type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == kIntType && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return SettingValue(std::in_place_type<int>, static_cast<int>(value));
    } else if (type == kFloatType) {
        // SQLite stores a bound NaN as NULL.
        if (storage == SQLITE_NULL) return SettingValue(std::numeric_limits<float>::quiet_NaN());
        const double value = sqlite3_column_double(row, 2);
        if ((storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) &&
            (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max()))
            return SettingValue(static_cast<float>(value));
    } else if (type == kStringType && storage == SQLITE_TEXT) {
        return SettingValue(std::string(ColumnText(row, 2)));
    }
    return std::nullopt;
}

std::vector<StoredSetting> ReadRows(sqlite3* db, sqlite3_stmt* select) {
    std::vector<StoredSetting> rows;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(ColumnText(select, 0));
        if (std::optional<SettingValue> value = DecodeValue(select))
            rows.push_back({std::move(key), std::move(*value)});
        else
            log::Warning("settings database: ignoring key '", key, "': its stored value is not a valid ",
                         std::string(ColumnText(select, 1)));
    }
    if (rc != SQLITE_DONE) throw Failure(db, rc, "reading the settings");
    return rows;
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so an empty text gets a real (empty) string.
    const char* data = text.empty() ? "" : text.data();
    const int rc = sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK) throw Failure(db, rc, "binding a setting");
}

void BindSetting(sqlite3* db, sqlite3_stmt* upsert, std::string_view key, const SettingValue& value) {
    BindText(db, upsert, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        BindText(db, upsert, 2, kIntType);
        sqlite3_bind_int(upsert, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        BindText(db, upsert, 2, kFloatType);
        sqlite3_bind_double(upsert, 3, *real);
    } else {
        BindText(db, upsert, 2, kStringType);
        BindText(db, upsert, 3, std::get<std::string>(value));
    }
}

// Moves the file and its journal files to the first free "<file>.corrupt-<n>" name. The journals go
// too: left behind, a stale write-ahead log would be replayed into the fresh database.
std::string MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    if (ec) return ec.message();
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
        if (ec) return "'" + from.string() + "': " + ec.message();
    }
    std::filesystem::rename(file, aside, ec);
    return ec ? ec.message() : std::string();
}

// A "file:" URI naming the file, every byte outside the plain path characters percent-encoded.
std::string ImmutableUri(const std::filesystem::path& file) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

} // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SettingsDatabase::~SettingsDatabase() = default;

std::unique_ptr<SettingsDatabase> SettingsDatabase::Connect(const std::filesystem::path& file,
                                                            std::vector<StoredSetting>& rows) {
    std::unique_ptr<SettingsDatabase> db(new SettingsDatabase);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db->connection_.reset(raw);
    if (rc != SQLITE_OK) throw Failure(raw, rc, "opening", false);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Checked before anything is written, so a file that is moved aside is moved unchanged.
    QuickCheck(raw);
    Exec(raw, kCreateTable, "creating the settings table");
    db->begin_ = PrepareOnSchema(raw, "BEGIN IMMEDIATE");
    db->commit_ = PrepareOnSchema(raw, "COMMIT");
    db->rollback_ = PrepareOnSchema(raw, "ROLLBACK");
    db->clear_ = PrepareOnSchema(raw, kClear);
    db->upsert_ = PrepareOnSchema(raw, kUpsert);
    db->erase_ = PrepareOnSchema(raw, kErase);
    SqliteStatement select = PrepareOnSchema(raw, kSelectAll);
    SwitchToWal(raw);
    // FULL syncs the log at every commit, so a write survives power loss as well as a killed
    // process; NORMAL would only survive the latter.
    Exec(raw, "PRAGMA synchronous = FULL", "setting synchronous mode");
    rows = ReadRows(raw, select.get());
    return db;
}

SettingsDatabase::Opened SettingsDatabase::Open(const std::filesystem::path& file) {
    Opened result;
    std::error_code ec;
    // Absolute, so that SQLite never reads the name as a "file:" URI.
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    if (!ec) std::filesystem::create_directories(full.parent_path(), ec);
    if (ec) {
        result.error = "cannot create the folder of '" + file.string() + "': " + ec.message();
        return result;
    }
    std::string corruption;
    try {
        result.db = Connect(full, result.rows);
        return result;
    } catch (const DbFailure& failure) {
        if (!failure.corrupt) {
            result.error = failure.message;
            return result;
        }
        corruption = failure.message;
    }
    std::filesystem::path aside;
    if (std::string moveError = MoveAside(full, aside); !moveError.empty()) {
        result.error = "the file is corrupt (" + corruption + ") and cannot be moved aside: " + moveError;
        return result;
    }
    log::Error("settings database '", full.string(), "' is corrupt (", corruption, "); moved it to '",
               aside.string(), "' and starting with fresh settings");
    try {
        result.rows.clear();
        result.db = Connect(full, result.rows);
    } catch (const DbFailure& failure) {
        result.error = failure.message;
    }
    return result;
}

std::vector<StoredSetting> SettingsDatabase::ReadOnly(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    if (ec) return {};
    // Without its -shm file a WAL database cannot be read normally in a folder where that file
    // cannot be created; opened as immutable it can, as of its last checkpoint.
    for (const auto& [name, flags] :
         {std::pair{full.string(), SQLITE_OPEN_READONLY},
          std::pair{ImmutableUri(full), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        SqliteConnection connection(raw);
        if (rc != SQLITE_OK) continue;
        try {
            SqliteStatement select = Prepare(raw, kSelectAll, "reading the settings");
            return ReadRows(raw, select.get());
        } catch (const DbFailure&) {
        }
    }
    return {};
}

void SettingsDatabase::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::optional<DbFailure> failure;
    if (rc != SQLITE_DONE) failure = Failure(connection_.get(), rc, "writing");
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (failure) throw *failure;
}

std::string SettingsDatabase::Apply(bool clearAll, std::span<const SettingChange> changes) {
    sqlite3* db = connection_.get();
    try {
        Run(begin_.get());
        if (clearAll) Run(clear_.get());
        for (const SettingChange& change : changes) {
            if (change.value) {
                BindSetting(db, upsert_.get(), change.key, *change.value);
                Run(upsert_.get());
            } else {
                BindText(db, erase_.get(), 1, change.key);
                Run(erase_.get());
            }
        }
        Run(commit_.get());
        return {};
    } catch (const DbFailure& failure) {
        sqlite3_clear_bindings(upsert_.get());
        sqlite3_clear_bindings(erase_.get());
        // Some errors end the transaction by themselves; otherwise undo it here.
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        return failure.message;
    }
}

} // namespace engine::store
