#pragma once

#include <cstdint>

namespace render {

// Paces frames at the target rate when the swap does not (no vsync, as under Xvfb, or a
// target below the display's rate). Deadlines advance by whole periods so the average rate
// holds; after a stall it starts again from now rather than rushing to catch up.
class FramePacer {
public:
    // `ticksPerSecond` of the clock the caller reads (SDL's performance counter).
    explicit FramePacer(std::uint64_t ticksPerSecond) : ticksPerSecond_(ticksPerSecond) {}

    void SetTargetRate(int framesPerSecond);
    // Called as a frame ends: how many ticks to wait before the next one starts (0: at once).
    std::uint64_t WaitTicks(std::uint64_t now);

private:
    std::uint64_t ticksPerSecond_;
    std::uint64_t period_ = 0;
    std::uint64_t frameStart_ = 0; // when the frame now ending was due to start
    bool started_ = false;
};

} // namespace render
