#pragma once

#include <atomic>

namespace platform {

// Simulated time of the outside services, in seconds. The main thread sets it once per frame from the
// game's unscaled clock; worker threads only ever see the times handed to them by SyncTo, so network
// latencies and advert durations are exact multiples of frames and every run replays identically.
class SimClock {
public:
    double Now() const { return now_.load(std::memory_order_acquire); }
    // Time never runs backwards: a smaller value is ignored.
    void Set(double seconds);

private:
    std::atomic<double> now_{0.0};
};

} // namespace platform
