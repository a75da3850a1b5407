#pragma once

#include "platform/AnalyticsOutbox.h"
#include "platform/RemoteConfig.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};
std::string_view DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

// Stand-in for the event-analytics platform and its remote configuration: an asynchronous dependency
// check, named events with parameters written to the outbox as service "analytics", user properties,
// and the RemoteConfig client. Asynchronous completions run on the platform's worker thread.
class AnalyticsPlatform {
public:
    struct Settings {
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        double checkLatency = 0.2;
    };
    static constexpr const char* kService = "analytics";

    AnalyticsPlatform(const SimClock& clock, const Reachability& reachability, AnalyticsOutbox& outbox,
                      const RemoteConfigServer& server, Settings settings);

    void CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done);
    void SetDependencyStatus(DependencyStatus status);
    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetUserProperty(const std::string& name, const std::string& value);
    std::map<std::string, std::string> userProperties() const;
    // Recorded only while collection is enabled.
    void LogEvent(const std::string& name, nlohmann::ordered_json params = nlohmann::ordered_json::object());

    RemoteConfig& remoteConfig() { return remoteConfig_; }
    void SyncTo(double now) { worker_.SyncTo(now); }

private:
    const SimClock& clock_;
    AnalyticsOutbox& outbox_;
    mutable std::mutex mutex_;
    Settings settings_;
    bool collectionEnabled_ = false;
    std::map<std::string, std::string> userProperties_;
    SimWorker worker_; // before remoteConfig_, which schedules on it; stopped after it is gone
    RemoteConfig remoteConfig_;
};

} // namespace platform
