#include "engine/store/SettingsDatabase.h"

#include "engine/core/Log.h"
#include "engine/store/DamagedCopies.h"
#include "engine/store/PageSalvage.h"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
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
    int code = SQLITE_ERROR;
};

bool IsCorruptionCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A few words the player can act on.
std::string PlayerReason(int rc) {
    if (rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ) return "the save file cannot be read";
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return "disk full";
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "the data folder cannot be written";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the save file is in use by another program";
    default:
        return "the save file cannot be written";
    }
}

DbError ErrorOf(const DbFailure& failure) { return {failure.message, PlayerReason(failure.code)}; }

DbFailure Failure(sqlite3* db, int rc, std::string_view doing, bool corrupt) {
    std::string message(doing);
    message += ": ";
    message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    message += " (SQLite code " + std::to_string(rc) + ")";
    return {std::move(message), corrupt, rc};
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
    if (journal != "wal")
        throw DbFailure{"the journal mode stayed '" + std::string(journal) + "'", false, SQLITE_ERROR};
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
    if (!problems.empty()) throw DbFailure{"integrity check failed: " + problems, true, SQLITE_CORRUPT};
}

// A stored row's value as the type it is stored with, or nothing when the two do not agree.
std::optional<SettingValue> DecodeValue(std::string_view type, const RawColumn& value) {
    // Built in place: GCC's sanitizer builds take a returned temporary variant holding a string
    // for one that may be read uninitialised.
    std::optional<SettingValue> decoded;
    if (type == kIntType && value.storage == SQLITE_INTEGER) {
        if (value.integer >= std::numeric_limits<int>::min() && value.integer <= std::numeric_limits<int>::max())
            decoded.emplace(std::in_place_type<int>, static_cast<int>(value.integer));
    } else if (type == kFloatType) {
        // SQLite stores a bound NaN as NULL.
        const double real = value.storage == SQLITE_INTEGER ? static_cast<double>(value.integer) : value.real;
        if (value.storage == SQLITE_NULL)
            decoded.emplace(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
        else if ((value.storage == SQLITE_FLOAT || value.storage == SQLITE_INTEGER) &&
                 (!std::isfinite(real) || std::fabs(real) <= std::numeric_limits<float>::max()))
            decoded.emplace(std::in_place_type<float>, static_cast<float>(real));
    } else if (type == kStringType && value.storage == SQLITE_TEXT) {
        decoded.emplace(std::in_place_type<std::string>, value.text);
    }
    return decoded;
}

std::optional<SettingValue> DecodeValue(sqlite3_stmt* row) {
    RawColumn value;
    value.storage = sqlite3_column_type(row, 2);
    value.integer = sqlite3_column_int64(row, 2);
    value.real = sqlite3_column_double(row, 2);
    value.text = ColumnText(row, 2);
    return DecodeValue(ColumnText(row, 1), value);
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

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every row that can still be read from a damaged file. The table is kept in key order, so it is
// scanned from both ends: one bad page in the middle costs only the rows on that page.
std::vector<StoredSetting> Salvage(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteConnection connection(raw);
    std::map<std::string, SettingValue, std::less<>> found;
    for (const char* sql : {"SELECT key, type, value FROM settings ORDER BY key",
                            "SELECT key, type, value FROM settings ORDER BY key DESC"}) {
        if (rc != SQLITE_OK) break;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
        SqliteStatement select(statement);
        if (!select) continue;
        while (sqlite3_step(statement) == SQLITE_ROW)
            if (std::optional<SettingValue> value = DecodeValue(statement))
                found.emplace(std::string(ColumnText(statement, 0)), std::move(*value));
    }
    // Rows behind a page SQLite cannot pass (a damaged inner page, the end of a truncated file)
    // are read from their own pages.
    connection.reset();
    const std::string bytes = ReadFile(file);
    for (const RawRow& row : ReadLeafRows(bytes))
        if (!found.contains(row.key.text))
            if (std::optional<SettingValue> value = DecodeValue(row.type.text, row.value))
                found.emplace(std::string(row.key.text), std::move(*value));
    std::vector<StoredSetting> rows;
    rows.reserve(found.size());
    for (auto& [key, value] : found)
        rows.push_back({key, std::move(value)});
    return rows;
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

std::filesystem::path WalOf(const std::filesystem::path& file) {
    std::filesystem::path wal = file;
    wal += "-wal";
    return wal;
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
                                                            std::vector<StoredSetting>& rows,
                                                            std::uintmax_t& droppedLogBytes) {
    std::unique_ptr<SettingsDatabase> db(new SettingsDatabase);
    const std::uintmax_t logBytes = SizeOf(WalOf(file));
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
    // The writer checkpoints whenever it has nothing more to write, and SQLite past this many log
    // pages, so the log stays short. Recovery keeps the log's frames up to its last intact commit;
    // bytes past them are an unfinished write or damage, and are reported.
    Exec(raw, "PRAGMA wal_autocheckpoint = 256", "setting the checkpoint size");
    int logFrames = 0;
    int copied = 0;
    sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    SqliteStatement pageSize = Prepare(raw, "PRAGMA page_size", "reading the page size");
    const std::uintmax_t page = sqlite3_step(pageSize.get()) == SQLITE_ROW
                                    ? static_cast<std::uintmax_t>(sqlite3_column_int(pageSize.get(), 0))
                                    : 0;
    const std::uintmax_t kept = logFrames > 0 ? 32 + static_cast<std::uintmax_t>(logFrames) * (24 + page) : 0;
    droppedLogBytes = logBytes > kept ? logBytes - kept : 0;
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
        result.error = {"cannot create the folder of '" + file.string() + "': " + ec.message(),
                        "the data folder cannot be created"};
        return result;
    }
    // SQLite takes an empty file for a new database; a settings file is never empty once written.
    const bool emptied = std::filesystem::exists(full, ec) && SizeOf(full) == 0 && SizeOf(WalOf(full)) == 0;
    std::string corruption;
    std::uintmax_t droppedLogBytes = 0;
    try {
        result.db = Connect(full, result.rows, droppedLogBytes);
        result.intact = !emptied;
        if (emptied) {
            log::Error("settings database '", full.string(),
                       "' was empty (0 bytes): no saved settings could be read from it");
            result.notice = "Saved progress could not be read: the save file was empty.";
        }
        if (droppedLogBytes > 0)
            log::Warning("settings database '", full.string(), "': its write-ahead log held ",
                         droppedLogBytes,
                         " bytes that are not a complete write (an interrupted write or damage); they were "
                         "dropped. Completed writes are already in the database file");
        return result;
    } catch (const DbFailure& failure) {
        if (!failure.corrupt) {
            result.error = ErrorOf(failure);
            return result;
        }
        corruption = failure.message;
        result.db.reset();
    }
    std::vector<StoredSetting> salvaged = Salvage(full);
    std::filesystem::path copy;
    if (std::string moveError = MoveAsideNumbered(full, {"-wal", "-shm", "-journal"}, copy);
        !moveError.empty()) {
        result.error = {"the file is corrupt (" + corruption + ") and cannot be moved aside: " + moveError,
                        "the save file is damaged and cannot be replaced"};
        return result;
    }
    try {
        result.db = Connect(full, result.rows, droppedLogBytes);
    } catch (const DbFailure& failure) {
        result.error = ErrorOf(failure);
        return result;
    }
    std::vector<SettingChange> changes;
    changes.reserve(salvaged.size());
    for (const StoredSetting& row : salvaged)
        changes.push_back({row.key, &row.value});
    if (std::optional<DbError> error = result.db->Apply(false, changes)) {
        result.db.reset();
        result.error = std::move(*error);
    }
    log::Error("settings database '", full.string(), "' is corrupt (", corruption, "); ", salvaged.size(),
               " readable settings were saved into a fresh database",
               result.db ? "" : " (kept in memory: it cannot be written)", "; the damaged file is kept as '",
               copy.string(), "'");
    result.notice = "Saved progress was damaged: " + std::to_string(salvaged.size()) +
                    " settings were recovered, the rest start fresh.";
    result.rows = std::move(salvaged);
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

std::optional<DbError> SettingsDatabase::Apply(bool clearAll, std::span<const SettingChange> changes) {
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
        return std::nullopt;
    } catch (const DbFailure& failure) {
        sqlite3_clear_bindings(upsert_.get());
        sqlite3_clear_bindings(erase_.get());
        // Some errors end the transaction by themselves; otherwise undo it here.
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        return ErrorOf(failure);
    }
}

bool SettingsDatabase::Checkpoint() {
    // A reader in another process may hold the log back; the commits stay synced in the log and
    // the next checkpoint copies them.
    return sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
           SQLITE_OK;
}

} // namespace engine::store
