#include "engine/store/SettingsWriter.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine::store {

SettingsWriter::SettingsWriter(std::filesystem::path file, std::unique_ptr<SettingsDatabase> db,
                               std::vector<StoredSetting> unsaved)
    : file_(std::move(file)), healthy_(db != nullptr), db_(std::move(db)) {
    // A file that could not be opened was logged and reported by whoever tried.
    logged_ = !db_;
    for (StoredSetting& row : unsaved)
        held_.insert_or_assign(std::move(row.key), std::move(row.value));
    thread_ = std::thread([this] { Run(); });
}

SettingsWriter::~SettingsWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        retry_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (!healthy())
        log::Error("settings: ", unsavedCount(), " changes were never saved to '", file_.string(), "'");
}

void SettingsWriter::Submit(ChangeBatch& batch) {
    if (batch.empty()) return;
    {
        std::lock_guard lock(mutex_);
        if (inbox_.empty())
            std::swap(inbox_, batch); // the batch goes as it is; `batch` gets the emptied one back
        else
            inbox_.Append(batch); // the writer is still busy with an earlier batch
        ++submitted_;
    }
    batch.Reset();
    wake_.notify_one();
}

void SettingsWriter::Retry() {
    {
        std::lock_guard lock(mutex_);
        retry_ = true;
        ++submitted_;
    }
    wake_.notify_one();
}

bool SettingsWriter::Wait() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = submitted_;
    done_.wait(lock, [&] { return finished_ >= target; });
    return healthy();
}

bool SettingsWriter::TakeReport(Report& out) {
    std::lock_guard lock(mutex_);
    if (!reportReady_) return false;
    out = std::exchange(report_, {});
    reportReady_ = false;
    return true;
}

void SettingsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || retry_ || !inbox_.empty(); });
        if (inbox_.empty() && !retry_) break; // stopping, and everything is done
        std::swap(inbox_, working_);
        retry_ = false;
        const std::uint64_t taken = submitted_;
        lock.unlock();

        if (!working_.empty() || !healthy()) Store(working_);
        working_.Reset();

        lock.lock();
        // A quiet moment: nothing else is waiting, so the log is copied into the database file
        // now rather than after some later write. Under a steady stream of writes SQLite's own
        // checkpoint (past a log size) keeps the log short meanwhile.
        if (uncheckpointed_ && inbox_.empty()) {
            lock.unlock();
            db_->Checkpoint();
            uncheckpointed_ = false;
            lock.lock();
        }
        finished_ = taken;
        done_.notify_all();
    }
}

bool SettingsWriter::Store(const ChangeBatch& batch) {
    std::optional<DbError> error;
    if (!db_) error = OpenLate();
    std::size_t pending = 0;
    if (db_ && held_.empty() && !heldClear_) {
        changes_.clear();
        for (std::size_t i = 0; i < batch.size(); ++i)
            changes_.push_back({batch[i].key, batch[i].erase ? nullptr : &batch[i].value});
        error = db_->Apply(batch.clearAll(), changes_);
        if (error) Hold(batch);
    } else {
        Hold(batch);
        pending = unsavedCount();
        if (db_) {
            changes_.clear();
            for (const auto& [key, value] : held_)
                changes_.push_back({key, value ? &*value : nullptr});
            error = db_->Apply(heldClear_, changes_);
        }
        if (!error) {
            held_.clear();
            heldClear_ = false;
        }
    }
    if (error) {
        Fail(*error);
        return false;
    }
    uncheckpointed_ = true;
    if (!healthy()) {
        log::Info("settings saved to '", file_.string(), "' again (", pending, " pending changes)");
        logged_ = false;
        healthy_.store(true, std::memory_order_release);
    }
    return true;
}

std::optional<DbError> SettingsWriter::OpenLate() {
    SettingsDatabase::Opened opened = SettingsDatabase::Open(file_);
    db_ = std::move(opened.db);
    if (db_ || !opened.rows.empty() || !opened.notice.empty()) {
        // Rows salvaged into memory only are still to be stored; later changes win over them, and
        // a clear made meanwhile removes them.
        if (!db_ && !heldClear_)
            for (const StoredSetting& row : opened.rows)
                held_.try_emplace(row.key, row.value);
        std::lock_guard lock(mutex_);
        report_.rows = std::move(opened.rows);
        report_.rowsFound = true;
        report_.notice += opened.notice;
        reportReady_ = true;
    }
    if (db_) return std::nullopt;
    return std::move(opened.error);
}

void SettingsWriter::Hold(const ChangeBatch& batch) {
    if (batch.clearAll()) {
        held_.clear();
        heldClear_ = true;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const ChangeBatch::Entry& entry = batch[i];
        std::optional<SettingValue> value;
        if (!entry.erase) value = entry.value;
        held_.insert_or_assign(entry.key, std::move(value));
    }
}

void SettingsWriter::Fail(const DbError& error) {
    healthy_.store(false, std::memory_order_release);
    if (logged_) return;
    logged_ = true;
    log::Error("cannot save settings to '", file_.string(), "': ", error.message,
               "; keeping changes in memory and retrying");
    std::lock_guard lock(mutex_);
    report_.failure = error.reason;
    reportReady_ = true;
}

} // namespace engine::store
