/*
 * Stores analytics events in an SQLite table and in a bounded memory list. Append queues each
 * event, writes the queue to the database oldest first, and then adds the event to memory. A null
 * db_ means memory only: Open closes the connection on every failure, so the other methods need to
 * test nothing else. The public instance methods take mutex_, while Open, Write and Close rely on
 * their caller for that or run during construction and destruction. ReadCounts stands apart,
 * opening its own read-only connection without an instance.
 */
#include "platform/AnalyticsOutbox.h"

#include "engine/core/Log.h"
#include "engine/store/DamagedCopies.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

namespace platform {
namespace {
// AUTOINCREMENT never hands out an id again, even after rows are deleted. Ids therefore follow
// insertion order, which is what lets the trim pick old rows by id alone.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS outbox ("
                                "id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, "
                                "name TEXT NOT NULL, params TEXT NOT NULL, time REAL NOT NULL)";
constexpr const char* kInsert = "INSERT INTO outbox (service, name, params, time) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kTrim = "DELETE FROM outbox WHERE id <= ?1";
// CountsByName sorts its in-memory counts the same way, so callers see one order whichever source
// was used.
constexpr const char* kCount = "SELECT service, name, COUNT(*) FROM outbox GROUP BY service, name "
                               "ORDER BY service, name";

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Copies the text, because SQLite's pointer is valid only until the next step or finalize. A NULL
// column becomes an empty string.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Counts by name; nullopt when the table cannot be read to its end (a damaged page).
std::optional<std::vector<EventCount>> Count(sqlite3* db) {
    std::vector<EventCount> counts;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kCount, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        counts.push_back({Text(statement, 0), Text(statement, 1), sqlite3_column_int64(statement, 2)});
    sqlite3_finalize(statement);
    // Rows gathered before an error are thrown away, since partial counts would look like complete
    // ones.
    if (rc != SQLITE_DONE) return std::nullopt;
    return counts;
}

// The low byte of an extended result code is its primary code: SQLITE_BUSY_RECOVERY is 261, and
// 261 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// "" when SQLite's quick check finds the file sound, else what it found. A file that another
// connection holds locked cannot be checked at all: `busy` is set then, which is no damage.
std::string Damage(sqlite3* db, bool& busy) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        busy = IsBusy(sqlite3_errcode(db));
        return busy ? "" : sqlite3_errmsg(db);
    }
    std::string problems;
    int rc;
    // A sound file yields the single row "ok"; otherwise each row describes one problem, and they
    // are joined with "; ".
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (const std::string line = Text(statement, 0); line != "ok")
            problems += (problems.empty() ? "" : "; ") + line;
    // The check itself stopped early. Problems already found take precedence; without them, a lock
    // sets `busy` and any other error counts as damage. The message is read before the statement
    // is finalized, as later calls on the connection may replace it.
    if (rc != SQLITE_DONE && problems.empty()) {
        busy = IsBusy(rc);
        if (!busy) problems = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return problems;
}

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}
} // namespace

// With db_ left null, Append fills memory_ only and never queues anything in unwritten_.
AnalyticsOutbox::AnalyticsOutbox() = default;

// Tries the file once, and a second time only if the first result meant corruption. Other
// failures, such as a lock, leave the file where it is.
AnalyticsOutbox::AnalyticsOutbox(const std::filesystem::path& dataDir) {
    const auto file = dataDir / kFileName;
    int result = Open(file);
    if (IsCorruption(result)) {
        std::filesystem::path copy;
        // The WAL and shared-memory files belong to the damaged database and are named here to go
        // with it; a leftover WAL must not end up beside the new file.
        const std::string moveError = engine::store::MoveAsideNumbered(file, {"-wal", "-shm"}, copy);
        if (moveError.empty())
            engine::log::Error("analytics outbox: ", file.string(), " is damaged; moved aside to ",
                               copy.string(), ", starting a new one");
        else
            engine::log::Error("analytics outbox: ", file.string(), " is damaged and cannot be moved aside (",
                               moveError, ")");
        // Runs even when the move failed. If the file is still found damaged, the outbox ends up
        // memory only.
        result = Open(file);
    }
    if (result != SQLITE_OK)
        engine::log::Error("analytics outbox: cannot open ", file.string(), " (", sqlite3_errstr(result),
                           "); events are kept in memory only");
}

AnalyticsOutbox::~AnalyticsOutbox() { Close(); }

int AnalyticsOutbox::Open(const std::filesystem::path& file) {
    // A failure here needs no handling of its own, as opening the file then fails and is reported.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually provides a handle even when opening fails, and it must be closed. The
        // code is read first because Close discards the handle; a null handle means there was no
        // memory for one.
        const int result = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        Close();
        return result;
    }
    // A damaged page would otherwise only show when a later insert or count reaches it.
    bool busy = false;
    if (const std::string damage = Damage(db_, busy); !damage.empty()) {
        engine::log::Warning("analytics outbox: ", file.string(), ": ", damage);
        Close();
        return SQLITE_CORRUPT;
    }
    // Kept apart from damage so that the constructor doesn't move aside a healthy file that
    // another program is using.
    if (busy) {
        Close();
        return SQLITE_BUSY;
    }
    // The table must exist before the statements are prepared, since preparing checks the names
    // against the schema. The chain stops at the first failure, so the error code read below
    // belongs to that step.
    if (Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=NORMAL") &&
        Exec(db_, kSchema) && sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, kTrim, -1, &trim_, nullptr) == SQLITE_OK)
        return SQLITE_OK;
    const int result = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
    Close();
    // The connection is closed by now, so success must never be reported, even if SQLite recorded
    // no error.
    return result == SQLITE_OK ? SQLITE_ERROR : result;
}

// Statements go first, because sqlite3_close refuses a connection that still has some. All three
// calls accept null, and clearing the pointers makes a second Close harmless, as when the
// destructor follows a failed Open.
void AnalyticsOutbox::Close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_finalize(trim_);
    trim_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// Needs an open database and the caller's lock. False means the row was not stored, so Append
// keeps the event.
bool AnalyticsOutbox::Write(const AnalyticsEvent& event) {
    const std::string params = event.params.dump();
    // A statement that has been stepped must be reset before it takes new bindings.
    sqlite3_reset(insert_);
    // SQLITE_TRANSIENT makes SQLite copy the text. The bindings outlive this call, while `params`
    // does not.
    sqlite3_bind_text(insert_, 1, event.service.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 2, event.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, params.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert_, 4, event.time);
    if (sqlite3_step(insert_) != SQLITE_DONE) return false;
    // Nothing is delivered from here, so the newest kKeptEvents rows are what is kept: the file
    // stops growing once it holds them (freed pages are reused).
    if (++sinceTrim_ >= kTrimEvery) {
        sinceTrim_ = 0;
        // With a last id of 10100 the bound is 100, leaving ids 101 to 10100, which is 10000 rows.
        // With a last id of 100 it is -9900 and nothing is deleted. The result is ignored because
        // the event is already stored, and a later trim covers the same old rows.
        sqlite3_reset(trim_);
        sqlite3_bind_int64(trim_, 1,
                           sqlite3_last_insert_rowid(db_) - static_cast<sqlite3_int64>(kKeptEvents));
        sqlite3_step(trim_);
    }
    return true;
}

std::vector<AnalyticsEvent> AnalyticsOutbox::Events() const {
    std::lock_guard lock(mutex_);
    return {memory_.begin(), memory_.end()};
}

// Leaves unwritten_ alone, so events still waiting for the database are retried after a clear.
void AnalyticsOutbox::Clear() {
    std::lock_guard lock(mutex_);
    memory_.clear();
}

bool AnalyticsOutbox::durable() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

std::size_t AnalyticsOutbox::unwritten() const {
    std::lock_guard lock(mutex_);
    return unwritten_.size();
}

void AnalyticsOutbox::Append(AnalyticsEvent event) {
    std::lock_guard lock(mutex_);
    if (db_) {
        // Joining the back of the queue keeps rows in event order even after failures. The copy is
        // needed because `event` itself moves into memory_ below.
        unwritten_.push_back(event);
        std::size_t written = 0;
        while (written < unwritten_.size() && Write(unwritten_[written]))
            ++written;
        // Removes just the stored front part: with three waiting and the second failing, one goes
        // and two stay for the next Append.
        unwritten_.erase(unwritten_.begin(), unwritten_.begin() + static_cast<std::ptrdiff_t>(written));
        if (!unwritten_.empty() && !failureLogged_) {
            engine::log::Error("analytics outbox: write failed (", sqlite3_errmsg(db_),
                               "); keeping events to retry with the next one");
            failureLogged_ = true;
        }
        // Once the queue has drained, a new run of failures is logged again.
        if (unwritten_.empty()) failureLogged_ = false;
        // Each call adds one event, so dropping the oldest one is enough to hold the limit.
        if (unwritten_.size() > kMemoryLimit) unwritten_.erase(unwritten_.begin());
    }
    memory_.push_back(std::move(event));
    if (memory_.size() > kMemoryLimit) memory_.pop_front();
}

std::vector<EventCount> AnalyticsOutbox::CountsByName() const {
    std::lock_guard lock(mutex_);
    // An unreadable table falls through to counting memory_, which covers only what was appended
    // since the last Clear, up to kMemoryLimit.
    if (db_)
        if (auto counts = Count(db_)) return *counts;
    std::vector<EventCount> counts;
    for (const auto& event : memory_) {
        auto found = std::find_if(counts.begin(), counts.end(), [&](const EventCount& c) {
            return c.service == event.service && c.name == event.name;
        });
        if (found == counts.end())
            counts.push_back({event.service, event.name, 1});
        else
            ++found->count;
    }
    std::sort(counts.begin(), counts.end(), [](const EventCount& a, const EventCount& b) {
        return a.service != b.service ? a.service < b.service : a.name < b.name;
    });
    return counts;
}

std::optional<std::vector<EventCount>> AnalyticsOutbox::ReadCounts(const std::filesystem::path& dataDir,
                                                                   std::string& error) {
    const auto file = dataDir / kFileName;
    if (!std::filesystem::exists(file)) {
        error = "no analytics outbox in " + dataDir.string();
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    std::optional<std::vector<EventCount>> counts;
    bool busy = false;
    // Each branch runs only if the earlier steps succeeded: open, check, lock, count. The last
    // condition also assigns `counts`, which stays empty in every failing case.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = file.string() + " cannot be opened: " + (db ? sqlite3_errmsg(db) : "out of memory");
    } else if (const std::string damage = Damage(db, busy); !damage.empty()) {
        error = file.string() + " is damaged: " + damage;
    } else if (busy) {
        error = file.string() + " is locked by another program (a running game?): try again once it has ended";
    } else if (!(counts = Count(db))) {
        error = file.string() + " cannot be read: " + sqlite3_errmsg(db);
    }
    // Closed only after the messages are built, since sqlite3_errmsg reads from the connection.
    // Closing null does nothing.
    sqlite3_close(db);
    return counts;
}

} // namespace platform
