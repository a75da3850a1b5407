#pragma once

#include "engine/core/TypeInfo.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/RemoteConfig.h"

#include <string>

namespace services {

// The event-analytics and remote-configuration component. On waking it checks the analytics
// platform; once that is available it sends events and fetches the remote switches "Ads_Status" and
// "Appopen_Status", which stay false unless a fetch of this app run succeeds. Every asynchronous step
// continues on the main thread.
class firebasecall final : public engine::Behaviour {
public:
    static inline engine::Ref<firebasecall> Instance;
    static inline bool ads_Status = false;
    static inline bool appopen_Status = false;

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    void Awake() override;

    // A named event without parameters, through Instance; dropped before analytics is initialised or
    // when there is no Instance.
    static void Event(const std::string& name);
    // A named event with parameters ("ad_impression"), under the same rule.
    static void EventWithParams(const std::string& name, const nlohmann::ordered_json& params);
    // Hook of the second network's units; sends nothing.
    void AdImperssionEevent(const std::string& event_name);
    static void Config_value();
    static void FetchFireBase();

    // The operation-table face of the statics, for content and automation.
    void SendEvent(std::string name) { Event(name); }
    void Fetch() { FetchFireBase(); }
    void ReadConfig() { Config_value(); }

    static inline const engine::TypeInfo<firebasecall> type{
        "firebasecall", engine::Fields{{"firebaseInitialized", &firebasecall::firebaseInitialized}},
        engine::Operations{{"Event", &firebasecall::SendEvent},
                           {"AdImperssionEevent", &firebasecall::AdImperssionEevent},
                           {"Config_value", &firebasecall::ReadConfig},
                           {"FetchFireBase", &firebasecall::Fetch}}};

private:
    void DependenciesChecked(platform::DependencyStatus status);
    void DefaultsRegistered();
    void FetchFinished(platform::TaskOutcome outcome);
    void Activated(bool changed);
    void FetchDataAsync();
};

} // namespace services
