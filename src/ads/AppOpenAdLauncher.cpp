/*
 * Starts the second network and, once that reports back, loads the first app-open advert and
 * subscribes to app-state changes. Pauses of the app are handed to the network and return through
 * its listener, where a change to the foreground asks the shared manager for an advert.
 */
#include "ads/AppOpenAdLauncher.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/EnginePump.h"
#include "platform/Handover.h"
#include "services/firebasecall.h"

namespace ads {

namespace {
platform::SecondAdSdk& Sdk() { return platform::Platform::Current().secondAds(); }
} // namespace

void AppOpenAdLauncher::Awake() {
    platform::EnginePump::Ensure();
    if (instance && instance.getOrNull() != this) {
        engine::Engine::Current().Destroy(gameObject());
    } else {
        instance = this;
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
    appOpenAdManager = AppOpenAdManager::Shared();
}

void AppOpenAdLauncher::Start() {
    if (instance.getOrNull() != this) return; // a duplicate on its way out
    Sdk().Initialize(platform::Handover(*this, &AppOpenAdLauncher::Initialized));
}

void AppOpenAdLauncher::Initialized() {
    appOpenAdManager->LoadAOA();
    // Set only after initialisation, so a state change before that point does not reach
    // AppStateChanged.
    Sdk().SetAppStateListener(platform::Handover(*this, &AppOpenAdLauncher::AppStateChanged));
}

void AppOpenAdLauncher::OnApplicationPause(bool paused) {
    // Without this check a duplicate still waiting to be destroyed could report the same pause a
    // second time.
    if (instance.getOrNull() != this) return;
    Sdk().NotifyAppState(paused ? platform::AppState::Background : platform::AppState::Foreground);
}

void AppOpenAdLauncher::AppStateChanged(platform::AppState state) {
    engine::log::Debug("App State is ", platform::AppStateName(state));
    if (state == platform::AppState::Foreground && services::firebasecall::appopen_Status)
        appOpenAdManager->ShowAdIfAvailable();
}

} // namespace ads
