/*
 * Brings up analytics and remote config as a chain of callbacks: dependency check, defaults,
 * fetch, activation, then reading the two ad switches. Each step starts the next, so a failed
 * dependency check or fetch ends the chain there. The static functions reach the component through
 * Instance, and events are dropped until its dependency check has succeeded.
 */
#include "services/firebasecall.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/EnginePump.h"
#include "platform/Handover.h"
#include "platform/Platform.h"

namespace services {

namespace {
platform::AnalyticsPlatform& Analytics() { return platform::Platform::Current().analytics(); }
platform::RemoteConfig& Remote() { return Analytics().remoteConfig(); }
const char* BoolText(bool value) { return value ? "True" : "False"; }
} // namespace

void firebasecall::Awake() {
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    // Set only while empty, so a later component does not take over from the one the static
    // functions already use.
    if (!Instance) Instance = this;
    platform::EnginePump::Ensure();
    // The rest of the setup waits for the result, which arrives in DependenciesChecked.
    Analytics().CheckAndFixDependencies(platform::Handover(*this, &firebasecall::DependenciesChecked));
}

void firebasecall::DependenciesChecked(platform::DependencyStatus status) {
    // Stored before the test so that a failed status stays readable too.
    dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        engine::log::Error("Could not resolve all Firebase dependencies: ",
                           platform::DependencyStatusName(status));
        return;
    }
    Analytics().SetAnalyticsCollectionEnabled(true);
    Analytics().SetUserProperty("sign_up_method", "Google");
    // From here on EventWithParams lets events through; on the failure path above the flag is left
    // unset.
    firebaseInitialized = true;
    Analytics().LogEvent("level_start");
    // The fetch starts from the callback, so the defaults are registered before fetched values can
    // replace them. Both switches default to false.
    Remote().SetDefaultsAsync({{"Ads_Status", false}, {"Appopen_Status", false}},
                              platform::Handover(*this, &firebasecall::DefaultsRegistered));
}

void firebasecall::DefaultsRegistered() { FetchDataAsync(); }

void firebasecall::FetchDataAsync() {
    Remote().FetchAsync(0.0, platform::Handover(*this, &firebasecall::FetchFinished));
}

void firebasecall::FetchFinished(platform::TaskOutcome outcome) {
    // The outcome is only logged here; what happens next depends on the fetch status read below.
    switch (outcome) {
    case platform::TaskOutcome::Canceled:
        engine::log::Debug("Fetch canceled.");
        break;
    case platform::TaskOutcome::Faulted:
        engine::log::Debug("Fetch encountered an error.");
        break;
    case platform::TaskOutcome::Completed:
        engine::log::Debug("Fetch completed successfully!");
        break;
    }
    const platform::ConfigInfo info = Remote().Info();
    switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Success:
        // Fetched values are read only after activation, in Activated.
        Remote().ActivateAsync(platform::Handover(*this, &firebasecall::Activated));
        break;
    case platform::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
            engine::log::Debug("Fetch throttled until ", info.throttledEndTime);
        else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
            engine::log::Debug("Fetch failed for unknown reason");
        break;
    case platform::LastFetchStatus::Pending:
        engine::log::Debug("Latest Fetch call still pending.");
        break;
    }
}

// The flag is ignored: the switches are read again whichever value activation reports.
void firebasecall::Activated(bool) {
    engine::log::Debug("Remote data loaded and ready (last fetch time ", Remote().Info().fetchTime, ").");
    Config_value();
}

void firebasecall::Event(const std::string& name) { EventWithParams(name, nlohmann::ordered_json::object()); }

void firebasecall::EventWithParams(const std::string& name, const nlohmann::ordered_json& params) {
    firebasecall* self = Instance.getOrNull();
    // An event sent too early is discarded, not queued, so callers need no check of their own but
    // cannot count on delivery.
    if (!self || !self->firebaseInitialized) return;
    Analytics().LogEvent(name, params);
}

void firebasecall::AdImperssionEevent(const std::string&) {}

// Copies the switches into fields, which keep these values until the next activation calls this
// again.
void firebasecall::Config_value() {
    ads_Status = Remote().GetValue("Ads_Status").BooleanValue();
    appopen_Status = Remote().GetValue("Appopen_Status").BooleanValue();
    engine::log::Debug("Firebase_Remote_Coinfig_Ads_Status ==: ", BoolText(ads_Status));
}

// Repeats the fetch on demand, and with it activation and the reading of the switches if it
// succeeds. Without an instance it does nothing.
void firebasecall::FetchFireBase() {
    if (firebasecall* self = Instance.getOrNull()) self->FetchDataAsync();
}

} // namespace services
