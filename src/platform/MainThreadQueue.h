#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Hand-over of work from SDK worker threads to the main thread. Workers Post; the game Drains once per
// frame and runs every posted job in posting order. Jobs posted while draining run on the next drain,
// so a callback can never starve the frame.
class MainThreadQueue {
public:
    using Job = std::function<void()>;

    void Post(Job job);
    // Runs the jobs posted so far; returns how many ran. Main thread only.
    std::size_t Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Job> posted_;
    std::vector<Job> running_; // kept between drains so an idle frame allocates nothing
};

} // namespace platform
