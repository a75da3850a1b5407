/*
 * Simulated time is a base plus the whole game seconds followed so far, so a jump rewrites only
 * the base and later game time still adds on top.
 */
#include "platform/CalendarClock.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace platform {

std::int64_t CalendarClock::Now() const {
    if (!simulated_)
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    return base_ + static_cast<std::int64_t>(std::floor(followed_));
}

void CalendarClock::Follow(double gameSeconds) {
    if (simulated_ && gameSeconds > followed_) followed_ = gameSeconds;
}

void CalendarClock::Advance(std::int64_t seconds) {
    if (!simulated_) throw std::logic_error("the wall clock cannot be moved");
    base_ += seconds;
}

void CalendarClock::SetNow(std::int64_t epochSeconds) {
    if (!simulated_) throw std::logic_error("the wall clock cannot be moved");
    // Takes off what Now() adds back: with 90.7 seconds followed, setting 1000 stores 910, and 910
    // + 90 reads as 1000.
    base_ = epochSeconds - static_cast<std::int64_t>(std::floor(followed_));
}

} // namespace platform
