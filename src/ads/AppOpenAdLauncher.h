#pragma once

#include "ads/AppOpenAdManager.h"
#include "engine/core/TypeInfo.h"
#include "platform/SecondAdSdk.h"

#include <memory>

namespace ads {

// Starts the second network and its app-open adverts, and passes the app's trips to the background
// and back to the network (which reports them as app-state changes, as a phone does). A second
// launcher destroys itself.
class AppOpenAdLauncher final : public engine::Behaviour {
public:
    static inline engine::Ref<AppOpenAdLauncher> instance;
    std::shared_ptr<AppOpenAdManager> appOpenAdManager;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    static inline const engine::TypeInfo<AppOpenAdLauncher> type{"AppOpenAdLauncher"};

private:
    void Initialized();
    void AppStateChanged(platform::AppState state);
};

} // namespace ads
