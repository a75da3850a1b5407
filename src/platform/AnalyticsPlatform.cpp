/*
 * Simulates an analytics service on top of the outbox, the simulated clock and a worker.
 * Dependency checks are answered later on the worker, while events go straight to the outbox,
 * stamped with the current simulated time. Collection starts disabled, and events logged before it
 * is enabled are dropped, not queued.
 */
#include "platform/AnalyticsPlatform.h"

#include <array>

namespace platform {
namespace {
// Indexed by the DependencyStatus value, so the order must match the enum.
constexpr std::array<std::string_view, 8> kStatusNames{
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther"};
}

std::string_view DependencyStatusName(DependencyStatus status) {
    return kStatusNames.at(static_cast<std::size_t>(status));
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == name) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

AnalyticsPlatform::AnalyticsPlatform(const SimClock& clock, const Reachability& reachability,
                                     AnalyticsOutbox& outbox, const RemoteConfigServer& server,
                                     Settings settings)
    : clock_(clock), outbox_(outbox), settings_(settings), worker_("analytics platform"),
      remoteConfig_(worker_, clock, reachability, server) {}

void AnalyticsPlatform::CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done) {
    std::lock_guard lock(mutex_);
    const DependencyStatus status = settings_.dependencyStatus;
    worker_.At(clock_.Now() + settings_.checkLatency, [status, done](double) {
        if (done) done(status);
    });
}

void AnalyticsPlatform::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    settings_.dependencyStatus = status;
}

void AnalyticsPlatform::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
}

void AnalyticsPlatform::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    userProperties_[name] = value;
}

std::map<std::string, std::string> AnalyticsPlatform::userProperties() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
}

void AnalyticsPlatform::LogEvent(const std::string& name, nlohmann::ordered_json params) {
    {
        std::lock_guard lock(mutex_);
        if (!collectionEnabled_) return;
    }
    outbox_.Append({kService, name, std::move(params), clock_.Now()});
}

} // namespace platform
