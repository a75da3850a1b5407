/*
 * Gives the shared ad network simulation the second network's identity and no-connection error,
 * and adds app-state notifications. These are queued on the network's own worker, so they arrive
 * on the same thread as advert callbacks.
 */
#include "platform/SecondAdSdk.h"

namespace platform {

std::string_view AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

SecondAdSdk::SecondAdSdk(double initLatency, float screenWidth, const SimClock& clock,
                         const AdFillTable& fill, const Reachability& reachability, AdScreen& screen)
    : screenWidth_(screenWidth),
      network_(AdNetworkId::Second, initLatency, AdError{kNoNetworkCode, "Network error."}, clock, fill,
               reachability, screen) {}

void SecondAdSdk::Initialize(std::function<void()> completed) { network_.Initialize(std::move(completed)); }

void SecondAdSdk::SetAppStateListener(std::function<void(AppState)> listener) {
    std::lock_guard lock(listenerMutex_);
    appStateListener_ = std::move(listener);
}

void SecondAdSdk::NotifyAppState(AppState state) {
    network_.worker().At(network_.clock().Now(), [this, state](double) {
        std::function<void(AppState)> listener;
        {
            // Copied under the lock and called after it is released, so a listener may itself call
            // SetAppStateListener. The lookup happens when the task runs, not when it is queued.
            std::lock_guard lock(listenerMutex_);
            listener = appStateListener_;
        }
        if (listener) listener(state);
    });
}

} // namespace platform
