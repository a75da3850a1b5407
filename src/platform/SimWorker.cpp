/*
 * Runs scheduled tasks on one thread, in step with a caller who hands over the time. At pushes
 * entries onto a heap under the mutex. SyncTo publishes a target time and a ticket, wakes the
 * thread and waits until Run has drained the heap up to that target and marked the ticket
 * complete.
 */
#include "platform/SimWorker.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace platform {

SimWorker::SimWorker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

SimWorker::~SimWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// Reversed comparison, because the standard heap functions keep the greatest element in front: the
// earliest due time, then the lowest order, comes out first.
bool SimWorker::Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void SimWorker::At(double due, Task task) {
    std::lock_guard lock(mutex_);
    heap_.push_back(Entry{due, nextOrder_++, std::move(task)});
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

void SimWorker::SyncTo(double now) {
    std::unique_lock lock(mutex_);
    if (heap_.empty() || heap_.front().due > now) return;
    target_ = now;
    const std::uint64_t ticket = ++requested_;
    wake_.notify_one();
    done_.wait(lock, [&] { return completed_ >= ticket; });
}

std::optional<double> SimWorker::NextDue() const {
    std::lock_guard lock(mutex_);
    if (heap_.empty()) return std::nullopt;
    return heap_.front().due;
}

void SimWorker::RunOne(Entry entry) { // NOLINT(performance-unnecessary-value-param)
    try {
        entry.task(entry.due);
    } catch (const std::exception& error) {
        engine::log::Error(name_, ": task failed: ", error.what());
    }
}

void SimWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || completed_ != requested_; });
        // A stop is noticed only between passes, and entries still in the heap are then dropped
        // unrun.
        if (stopping_) break;
        const std::uint64_t ticket = requested_;
        while (!heap_.empty() && heap_.front().due <= target_) {
            std::pop_heap(heap_.begin(), heap_.end(), Later);
            Entry entry = std::move(heap_.back());
            heap_.pop_back();
            // Unlocked so that the task can call At itself. With a target of 3.0, a task due at
            // 2.0 that schedules another for 2.5 has it run in this same pass.
            lock.unlock();
            RunOne(std::move(entry)); // the task and what it holds are released outside the lock
            lock.lock();
        }
        completed_ = ticket;
        done_.notify_all();
    }
}

} // namespace platform
