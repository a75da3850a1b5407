/*
 * Turns a target rate into ticks to wait, from a schedule of due times.
 */
#include "render/FramePacer.h"

namespace render {

void FramePacer::SetTargetRate(int framesPerSecond) {
    const std::uint64_t period =
        framesPerSecond > 0 ? ticksPerSecond_ / static_cast<std::uint64_t>(framesPerSecond) : 0;
    if (period != period_) started_ = false;
    period_ = period;
}

std::uint64_t FramePacer::WaitTicks(std::uint64_t now) {
    if (period_ == 0) return 0;
    const std::uint64_t due = frameStart_ + period_;
    if (!started_ || now >= due + period_) { // the first frame, or over a whole frame late
        started_ = true;
        frameStart_ = now;
        return 0;
    }
    // Slightly late frames keep the schedule: with period 100, due 200 and now 230, the wait is 0
    // and the next is due at 300.
    frameStart_ = due;
    return now < due ? due - now : 0;
}

} // namespace render
