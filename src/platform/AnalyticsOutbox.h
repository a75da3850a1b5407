#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct AnalyticsEvent {
    std::string service; // "analytics", "game_analytics" or "attribution"
    std::string name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    double time = 0.0; // simulated seconds since start
};

struct EventCount {
    std::string service;
    std::string name;
    std::int64_t count = 0;
    bool operator==(const EventCount&) const = default;
};

// Where every analytics service's events end up: appended at once to the `outbox` table of
// analytics.db in the data directory (WAL, one committed row per event, values bound, never spliced
// into SQL; the newest kKeptEvents are kept) and kept in memory for automation. A damaged file is
// moved aside to a numbered copy and a new one started. A database that cannot be opened or written never
// stops the game: the events stay in memory, the failure is logged once, and unwritten rows are retried with
// the next event. Thread-safe, though the game sends from its main thread.
class AnalyticsOutbox {
public:
    // In memory only.
    AnalyticsOutbox();
    // Durable in `dataDir`/analytics.db.
    explicit AnalyticsOutbox(const std::filesystem::path& dataDir);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    void Append(AnalyticsEvent event);
    // Events since the last Clear, oldest first (the most recent kMemoryLimit).
    std::vector<AnalyticsEvent> Events() const;
    // Forgets the events kept in memory; the stored ones stay.
    void Clear();
    bool durable() const;
    std::size_t unwritten() const;

    // Counts by service and event name of every stored event (in memory only: of those kept).
    std::vector<EventCount> CountsByName() const;
    // Counts of an existing analytics.db, for the command-line report; nothing, and `error` says
    // why, when there is none or it is damaged.
    static std::optional<std::vector<EventCount>> ReadCounts(const std::filesystem::path& dataDir,
                                                             std::string& error);

    static constexpr std::size_t kMemoryLimit = 20000; // keeps a long soak's memory flat
    // The file keeps the newest events only; older rows are removed every kTrimEvery events.
    static constexpr std::size_t kKeptEvents = 10000;
    static constexpr std::size_t kTrimEvery = 100;
    static constexpr const char* kFileName = "analytics.db";

private:
    int Open(const std::filesystem::path& file); // an SQLite result code
    bool Write(const AnalyticsEvent& event);
    void Close();

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* trim_ = nullptr;
    std::size_t sinceTrim_ = 0;
    std::deque<AnalyticsEvent> memory_;
    std::vector<AnalyticsEvent> unwritten_;
    bool failureLogged_ = false;
};

} // namespace platform
