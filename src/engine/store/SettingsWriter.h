#pragma once

#include "engine/store/ChangeBatch.h"
#include "engine/store/SettingsDatabase.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Writes a SettingsStore's changes on a thread of its own, so that the frame that makes them never
// waits for the disk. Each hand-over is one transaction, synced before it counts as stored. When
// nothing more is waiting the log is checkpointed into the database file and emptied, so what the
// writer has reported stored cannot be taken by damage to the log afterwards.
namespace engine::store {

class SettingsWriter {
public:
    // What the writer found that the store's owner has not seen yet.
    struct Report {
        // Rows read by the first successful opening of a file that could not be opened at first.
        std::vector<StoredSetting> rows;
        bool rowsFound = false;
        std::string notice;  // for the player, about what that opening found (damage, salvage)
        std::string failure; // a few words on why storing failed, once per run of failures
    };

    // `db` may be null: the file is opened again before each write until it opens. `unsaved`
    // holds changes to store that are not in the file yet (rows salvaged from a damaged file that
    // could not be written to its replacement).
    SettingsWriter(std::filesystem::path file, std::unique_ptr<SettingsDatabase> db,
                   std::vector<StoredSetting> unsaved);
    // Stores what was handed over (one last attempt for what failed before) and stops.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    // Takes the batch's changes (leaving it empty) and wakes the writer. Never waits for the disk.
    void Submit(ChangeBatch& batch);
    // Wakes the writer to store again what it failed to store.
    void Retry();
    // Waits until everything submitted so far has been stored, checkpointed, or has failed.
    // Returns healthy().
    bool Wait();
    // False from a failed write until a later one stores everything held.
    bool healthy() const { return healthy_.load(std::memory_order_acquire); }
    // Moves what is new into `out`; false (and `out` untouched) when there is nothing.
    bool TakeReport(Report& out);
    // Changes that could not be stored. Valid once the writer has stopped.
    std::size_t unsavedCount() const { return held_.size() + (heldClear_ ? 1 : 0); }

private:
    void Run();
    // One transaction for `batch` and whatever failed before it; false when it failed.
    bool Store(const ChangeBatch& batch);
    // Opens the file that could not be opened before; the error when it still cannot be.
    std::optional<DbError> OpenLate();
    void Hold(const ChangeBatch& batch);
    void Fail(const DbError& error);

    const std::filesystem::path file_;

    // Shared with the owner's thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    ChangeBatch inbox_;
    bool retry_ = false;
    bool stop_ = false;
    std::uint64_t submitted_ = 0, finished_ = 0;
    Report report_;
    bool reportReady_ = false;
    std::atomic<bool> healthy_{true};

    // The writer thread's own.
    std::unique_ptr<SettingsDatabase> db_;
    ChangeBatch working_;
    std::vector<SettingChange> changes_;
    // Changes that failed to store, newest value per key (null: removed), and a failed clear.
    std::map<std::string, std::optional<SettingValue>, std::less<>> held_;
    bool heldClear_ = false;
    bool logged_ = false;     // the failure was logged and reported
    bool uncheckpointed_ = false;

    std::thread thread_; // last: started once everything above exists
};

} // namespace engine::store
