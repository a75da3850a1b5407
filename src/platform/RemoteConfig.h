#pragma once

#include "platform/Reachability.h"
#include "platform/RemoteConfigServer.h"
#include "platform/SimClock.h"
#include "platform/SimWorker.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace platform {

enum class TaskOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
    nlohmann::json value; // null for a static (unknown) value
    ValueSource source = ValueSource::Static;

    // True for true, a non-zero number, or a string such as "true", "1", "yes" or "on".
    bool BooleanValue() const;
    std::string StringValue() const;
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    double fetchTime = 0.0;        // simulated seconds of the last successful fetch
    double throttledEndTime = 0.0; // simulated seconds
};

// Client side of the remote-configuration service: defaults, asynchronous fetch and activation, and
// typed reads of the active values. Completions run on the analytics platform's worker thread.
class RemoteConfig {
public:
    RemoteConfig(SimWorker& worker, const SimClock& clock, const Reachability& reachability,
                 const RemoteConfigServer& server);

    void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults, const std::function<void()>& done);
    // A cache age of zero always asks the server.
    void FetchAsync(double cacheAgeSeconds, const std::function<void(TaskOutcome)>& done);
    void ActivateAsync(const std::function<void(bool changed)>& done);
    ConfigInfo Info() const;
    ConfigValue GetValue(const std::string& key) const;

private:
    SimWorker& worker_;
    const SimClock& clock_;
    const Reachability& reachability_;
    const RemoteConfigServer& server_;
    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::json> defaults_;
    nlohmann::json fetched_ = nlohmann::json::object();
    nlohmann::json active_ = nlohmann::json::object();
    bool hasFetched_ = false;
    ConfigInfo info_;
};

} // namespace platform
