#pragma once

#include <cstdint>

namespace platform {

// Calendar time for what counts in days and hours (the daily-reward calendar, reminder
// notifications), in whole seconds since 1970-01-01 UTC. The game reads the wall clock; tests and
// automation read a simulated calendar that starts at a fixed date, moves on with the game's own
// unscaled time and jumps when asked, so nothing waits for real hours and no result depends on the
// date a run happens on.
class CalendarClock {
public:
    // 2026-01-01 00:00 UTC: where a simulated calendar starts.
    static constexpr std::int64_t kSimulatedStart = 1767225600;

    static CalendarClock Wall() { return CalendarClock(false); }
    static CalendarClock Simulated() { return CalendarClock(true); }

    bool simulated() const { return simulated_; }
    std::int64_t Now() const;

    // A simulated calendar only: follow the game's unscaled seconds since the process started.
    void Follow(double gameSeconds);
    // A simulated calendar only: jump by `seconds` (negative turns the clock back, as a player
    // changing the phone's date would), or to an absolute time.
    void Advance(std::int64_t seconds);
    void SetNow(std::int64_t epochSeconds);

private:
    explicit CalendarClock(bool simulated) : simulated_(simulated) {}

    bool simulated_;
    std::int64_t base_ = kSimulatedStart; // the calendar time at game second 0
    double followed_ = 0.0;
};

} // namespace platform
