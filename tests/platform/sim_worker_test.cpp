// The worker hand-over every simulated SDK is built on: work runs on another thread, at simulated times,
// and only as far as the main thread has advanced the clock.
#include "platform/MainThreadQueue.h"
#include "platform/SimWorker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Trace {
    std::mutex mutex;
    std::vector<std::pair<double, std::thread::id>> runs;
    void Add(double now) {
        std::lock_guard lock(mutex);
        runs.emplace_back(now, std::this_thread::get_id());
    }
    std::size_t size() {
        std::lock_guard lock(mutex);
        return runs.size();
    }
};

TEST(SimWorker, RunsDueTasksInTimeOrderOnItsOwnThreadOnlyAsFarAsSynced) {
    platform::SimWorker worker("test");
    Trace trace;
    for (double due : {2.0, 0.5, 1.0, 1.0, 3.0})
        worker.At(due, [&](double now) { trace.Add(now); });
    // A task may schedule more work; what falls inside the synced span runs in the same sync.
    worker.At(1.5, [&](double now) { worker.At(now + 0.25, [&](double later) { trace.Add(later); }); });

    worker.SyncTo(0.4);
    EXPECT_EQ(trace.size(), 0u);
    worker.SyncTo(2.0);
    ASSERT_EQ(trace.size(), 5u);
    const std::vector<double> expected{0.5, 1.0, 1.0, 1.75, 2.0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(trace.runs[i].first, expected[i]);
        EXPECT_NE(trace.runs[i].second, std::this_thread::get_id());
    }
    EXPECT_EQ(worker.NextDue(), 3.0);
}

TEST(SimWorker, AFailingTaskDoesNotStopTheOthers) {
    platform::SimWorker worker("test");
    Trace trace;
    worker.At(1.0, [](double) { throw std::runtime_error("misbehaving network"); });
    worker.At(1.0, [&](double now) { trace.Add(now); });
    worker.SyncTo(1.0);
    EXPECT_EQ(trace.size(), 1u);
}

TEST(MainThreadQueue, JobsFromWorkersRunOnTheDrainingThreadInPostingOrder) {
    platform::MainThreadQueue queue;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i)
            queue.Post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    producer.join();
    // A job posted while draining waits for the next drain, and a throwing job spares the rest.
    queue.Post([&] { queue.Post([&] { order.push_back(1000); }); });
    queue.Post([] { throw std::runtime_error("bad callback"); });

    EXPECT_EQ(queue.Drain(), 102u);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order.back(), 1000);
}

} // namespace
