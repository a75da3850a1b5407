/*
 * Works out from a stored day and a stored time whether a reward is due and which day it pays. The
 * due check goes through LastClaim, which may rewrite the stored time, so even asking can change
 * the settings. Claim stores both values before it calls the subscribers, so they already see the
 * reward as claimed.
 */
#include "platform/DailyRewardsCalendar.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace platform {

std::optional<std::int64_t> DailyRewardsCalendar::LastClaim() {
    engine::SettingsStore& store = engine::Prefs();
    if (!store.HasKey(kLastClaimKey)) return std::nullopt;
    const std::string& stored = store.GetString(kLastClaimKey);
    std::int64_t when = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), when);
    // The whole text must be one number: "123x" stops at the x and is refused.
    const bool readable = error == std::errc() && end == stored.data() + stored.size();
    const std::int64_t now = clock_.Now();
    if (readable && when <= now) return when;
    engine::log::Warning("daily rewards: the last claim time \"", stored,
                         "\" is unreadable or in the future; counting it as a claim made now");
    // Without storing it, each call would count from a new now and the day would never run out.
    store.SetString(kLastClaimKey, std::to_string(now));
    return now;
}

std::int64_t DailyRewardsCalendar::SecondsUntilDue() {
    const std::optional<std::int64_t> last = LastClaim();
    if (!last) return 0;
    // A claim at 1000 read at 80000 leaves 1000 + 86400 - 80000 = 7400 seconds.
    return std::max<std::int64_t>(0, *last + kDaySeconds - clock_.Now());
}

int DailyRewardsCalendar::LastDay() const {
    const int day = engine::Prefs().GetInt(kLastDayKey);
    return day >= 1 && day <= kDays ? day : 0;
}

// Day 3 gives 4, day 7 wraps to 1, and 0 also gives 1.
int DailyRewardsCalendar::NextDay() const { return LastDay() % kDays + 1; }

int DailyRewardsCalendar::Claim() {
    if (!IsDue()) return 0;
    const int day = NextDay();
    engine::SettingsStore& store = engine::Prefs();
    store.SetInt(kLastDayKey, day);
    store.SetString(kLastClaimKey, std::to_string(clock_.Now()));
    // A subscriber may unsubscribe (or subscribe) while it is told.
    const auto told = subscribers_;
    for (const auto& [id, subscriber] : told)
        subscriber(day);
    return day;
}

int DailyRewardsCalendar::Subscribe(Subscriber subscriber) {
    subscribers_.emplace_back(nextSubscription_, std::move(subscriber));
    return nextSubscription_++;
}

void DailyRewardsCalendar::Unsubscribe(int subscription) {
    std::erase_if(subscribers_, [subscription](const auto& s) { return s.first == subscription; });
}

} // namespace platform
