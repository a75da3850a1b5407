/*
 * Serves configuration values from defaults, overridden by values from a simulated server once
 * these are activated. SetDefaultsAsync, FetchAsync and ActivateAsync queue their work on the
 * worker, and server values pass through fetched_ to active_, so a caller fetches, waits for done,
 * activates and then reads with GetValue. mutex_ guards the value sets and the fetch status, which
 * the worker and the callers share.
 */
#include "platform/RemoteConfig.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool ConfigValue::BooleanValue() const {
    if (value.is_boolean()) return value.get<bool>();
    // Numbers are true unless zero, but text must match the list below: the number 2 is true and
    // the string "2" is false. Null, arrays and objects are false.
    if (value.is_number()) return value.get<double>() != 0.0;
    if (!value.is_string()) return false;
    std::string text = value.get<std::string>();
    // The unsigned char parameter matters: tolower is undefined for most negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true" || text == "1" || text == "yes" || text == "on" || text == "y" || text == "t";
}

std::string ConfigValue::StringValue() const {
    if (value.is_string()) return value.get<std::string>();
    // Other types give their JSON text, such as 5 for a number or true for a boolean.
    return value.is_null() ? std::string() : value.dump();
}

RemoteConfig::RemoteConfig(SimWorker& worker, const SimClock& clock, const Reachability& reachability,
                           const RemoteConfigServer& server)
    : worker_(worker), clock_(clock), reachability_(reachability), server_(server) {}

void RemoteConfig::SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults,
                                    const std::function<void()>& done) {
    worker_.At(clock_.Now(), [this, defaults = std::move(defaults), done](double) {
        {
            std::lock_guard lock(mutex_);
            // Merges key by key: defaults set earlier under other names stay.
            for (const auto& [key, value] : defaults)
                defaults_[key] = value;
        }
        if (done) done();
    });
}

// After a fetch that succeeded at time 100, a call with cacheAgeSeconds 60 is answered from the
// cache at 159 and goes to the server at 160; an age of 0 goes to the server whatever was fetched
// before.
void RemoteConfig::FetchAsync(double cacheAgeSeconds, const std::function<void(TaskOutcome)>& done) {
    const double now = clock_.Now();
    {
        std::lock_guard lock(mutex_);
        // A fresh enough earlier fetch answers from the cache without asking the server.
        if (hasFetched_ && cacheAgeSeconds > 0.0 && now - info_.fetchTime < cacheAgeSeconds) {
            worker_.At(now, [done](double) {
                if (done) done(TaskOutcome::Completed);
            });
            return;
        }
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    const RemoteConfigServer::Behaviour behaviour = server_.behaviour();
    worker_.At(now + behaviour.fetchLatency, [this, behaviour, done](double at) {
        // Reachability is tested when the answer is due, so a connection lost during the latency
        // fails the fetch, while behaviour is the one in force at the call.
        FetchResult result = reachability_.IsReachable() ? behaviour.result : FetchResult::Error;
        TaskOutcome outcome = TaskOutcome::Completed;
        {
            std::lock_guard lock(mutex_);
            switch (result) {
            case FetchResult::Success:
                // Only fetched_ changes; GetValue keeps reading active_ until ActivateAsync has
                // run. The other cases leave fetched_ alone, so values from an earlier fetch can
                // still be activated.
                fetched_ = server_.Values();
                hasFetched_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.fetchTime = at;
                break;
            case FetchResult::Error:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                outcome = TaskOutcome::Faulted;
                break;
            case FetchResult::Throttled:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                info_.throttledEndTime = at + behaviour.throttleSeconds;
                outcome = TaskOutcome::Faulted;
                break;
            // The outcome stays Completed here although no values arrived; lastFetchStatus shows
            // the difference.
            case FetchResult::Pending:
                info_.lastFetchStatus = LastFetchStatus::Pending;
                break;
            case FetchResult::Canceled:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                outcome = TaskOutcome::Canceled;
                break;
            }
        }
        // Called outside the lock because done may call Info or GetValue, which take mutex_
        // themselves.
        if (done) done(outcome);
    });
}

void RemoteConfig::ActivateAsync(const std::function<void(bool changed)>& done) {
    worker_.At(clock_.Now(), [this, done](double) {
        bool changed = false;
        {
            std::lock_guard lock(mutex_);
            // Compared before the copy: activating twice with no fetch in between reports false
            // the second time.
            changed = active_ != fetched_;
            active_ = fetched_;
        }
        if (done) done(changed);
    });
}

ConfigInfo RemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // An activated value wins over a default; a key in neither gives a default-constructed
    // ConfigValue.
    if (auto found = active_.find(key); found != active_.end()) return {*found, ValueSource::Remote};
    if (auto found = defaults_.find(key); found != defaults_.end())
        return {found->second, ValueSource::Default};
    return {};
}

} // namespace platform
