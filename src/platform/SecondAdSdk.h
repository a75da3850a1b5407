#pragma once

#include "platform/SimAdNetwork.h"

#include <functional>
#include <mutex>

namespace platform {

enum class AppState { Foreground, Background };
std::string_view AppStateName(AppState state);

// Stand-in for the second ad network's SDK: start-up, the app-state notifications its app-open adverts
// use, and the shared network the advert objects of SecondAdUnits.h are made on. Callbacks arrive on
// the SDK's worker thread.
class SecondAdSdk {
public:
    // The network's code and text for a load that failed because there is no connection.
    static constexpr int kNoNetworkCode = 2;

    SecondAdSdk(double initLatency, float screenWidth, const SimClock& clock, const AdFillTable& fill,
                const Reachability& reachability, AdScreen& screen);

    void Initialize(std::function<void()> completed);
    // Main thread. The listener hears every later change of the app's state.
    void SetAppStateListener(std::function<void(AppState)> listener);
    // The application reports that it went to the background or came back (from the engine's pause
    // events or automation's app.pause / app.resume).
    void NotifyAppState(AppState state);

    void SyncTo(double now) { network_.SyncTo(now); }
    SimAdNetwork& network() { return network_; }
    // Width in pixels of the simulated screen that full-width banners span.
    float screenWidth() const { return screenWidth_; }

private:
    float screenWidth_;
    std::mutex listenerMutex_;
    std::function<void(AppState)> appStateListener_;
    SimAdNetwork network_; // last: its worker stops before the members its tasks use
};

} // namespace platform
