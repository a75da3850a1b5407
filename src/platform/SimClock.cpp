/*
 * Raises the stored time by compare-and-swap, retrying until it is at least `seconds`.
 */
#include "platform/SimClock.h"

namespace platform {

void SimClock::Set(double seconds) {
    double current = now_.load(std::memory_order_relaxed);
    while (seconds > current && !now_.compare_exchange_weak(current, seconds, std::memory_order_release)) {
    }
}

} // namespace platform
