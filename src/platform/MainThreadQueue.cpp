#include "platform/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace platform {

void MainThreadQueue::Post(Job job) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(job));
}

std::size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) return 0;
        running_.swap(posted_);
    }
    const std::size_t count = running_.size();
    for (Job& job : running_) {
        // A failing callback must not take the frame, or the callbacks queued behind it, down with it.
        try {
            job();
        } catch (const std::exception& error) {
            engine::log::Error("main-thread callback failed: ", error.what());
        }
    }
    running_.clear();
    return count;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
}

} // namespace platform
