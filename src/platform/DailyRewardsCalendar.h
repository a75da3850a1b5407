#pragma once

#include "platform/CalendarClock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The seven-day reward calendar. A reward is due once a whole day (24 h) has passed since the last
// claim, or before the first claim ever; the day paid is the last claimed day plus one, back to day 1
// after day 7, and days the player missed do not reset the count. Its state (the last day claimed and
// when) lives in the settings store under its own keys. A claim tells every subscriber the day.
//
// A claim time in the future (the phone's clock was turned back after a claim) would keep the reward
// locked until the clock catches up, possibly for months: such a time counts as a claim made now, so
// the reward is due again a day later.
class DailyRewardsCalendar {
public:
    static constexpr int kDays = 7;
    static constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
    static constexpr const char* kLastDayKey = "DailyRewards.LastDay";
    static constexpr const char* kLastClaimKey = "DailyRewards.LastClaim"; // epoch seconds, decimal

    explicit DailyRewardsCalendar(const CalendarClock& clock) : clock_(clock) {}

    bool IsDue() { return SecondsUntilDue() == 0; }
    // 0 when a reward is due.
    std::int64_t SecondsUntilDue();
    // The day the next claim pays, 1 to 7.
    int NextDay() const;
    // The day claimed last, 0 before the first claim.
    int LastDay() const;

    // Claims the due reward: stores its day and the time, then calls the subscribers with the day.
    // Returns the day, or 0 (and tells nobody) when no reward is due.
    int Claim();

    using Subscriber = std::function<void(int day)>;
    int Subscribe(Subscriber subscriber);
    void Unsubscribe(int subscription);

private:
    std::optional<std::int64_t> LastClaim();

    const CalendarClock& clock_;
    std::vector<std::pair<int, Subscriber>> subscribers_;
    int nextSubscription_ = 1;
};

} // namespace platform
