#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// The background thread of one simulated SDK. Work is scheduled at a simulated time; the thread runs it
// only when the main thread calls SyncTo(now), which returns once every task due at or before `now`
// (including tasks those tasks schedule) has run. SDK callbacks therefore really happen on another
// thread, while what has happened by a given frame is fixed by the simulated clock alone.
class SimWorker {
public:
    // `now` is the task's own due time, the SDK's notion of the current time while it runs.
    using Task = std::function<void(double now)>;

    explicit SimWorker(std::string name);
    ~SimWorker();
    SimWorker(const SimWorker&) = delete;
    SimWorker& operator=(const SimWorker&) = delete;

    // Any thread. Tasks due at the same time run in the order they were scheduled.
    void At(double due, Task task);
    // Main thread. Blocks until the worker has run every task due at or before `now`. Returns at once,
    // without waking the thread, when nothing is due.
    void SyncTo(double now);
    std::optional<double> NextDue() const;
    const std::string& name() const { return name_; }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        Task task;
    };
    static bool Later(const Entry& a, const Entry& b);
    void Run();
    // By value: the task and what it holds are released before the worker takes its lock again.
    void RunOne(Entry entry); // NOLINT(performance-unnecessary-value-param)

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Entry> heap_;
    std::uint64_t nextOrder_ = 0;
    double target_ = 0.0;
    std::uint64_t requested_ = 0;
    std::uint64_t completed_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace platform
