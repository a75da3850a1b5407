#pragma once

#include "platform/SimAdNetwork.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Stand-in for the primary ad network's SDK: one interstitial and one rewarded advert per unit
// identifier, addressed by identifier only, with SDK-wide events per format. Events arrive on the
// SDK's worker thread.
class PrimaryAdSdk {
public:
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string adFormat;    // "INTER" or "REWARDED"
        std::string networkName; // the network that served the impression
        double revenue = 0.0;    // US dollars
    };
    struct ErrorInfo {
        int code = 0;
        std::string message;
    };
    struct FormatEvents {
        std::function<void(const std::string& unit, const AdInfo&)> loaded;
        std::function<void(const std::string& unit, const ErrorInfo&)> loadFailed;
        std::function<void(const std::string& unit, const ErrorInfo&, const AdInfo&)> displayFailed;
        std::function<void(const std::string& unit, const AdInfo&)> displayed;
        std::function<void(const std::string& unit, const AdInfo&)> clicked;
        std::function<void(const std::string& unit, const AdInfo&)> hidden;
        std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
        std::function<void(const std::string& unit, const Reward&, const AdInfo&)> rewardReceived;
    };
    struct Listener {
        std::function<void()> sdkInitialized;
        FormatEvents interstitial;
        FormatEvents rewarded;
    };

    // The network's code for a load that failed because there is no connection.
    static constexpr int kNoNetworkCode = -1009;

    PrimaryAdSdk(double initLatency, const SimClock& clock, const AdFillTable& fill,
                 const Reachability& reachability, AdScreen& screen);

    // Main thread. Every listener hears every event, as several subscribers of the real SDK's events
    // do; RemoveListener stops one.
    std::uint64_t AddListener(Listener listener);
    void RemoveListener(std::uint64_t id);
    void SetSdkKey(std::string key);
    void InitializeSdk();
    void SetVerboseLogging(bool on) { verbose_ = on; }
    bool IsInitialized() const;

    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit);
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit);

    void SyncTo(double now) { network_.SyncTo(now); }
    SimAdNetwork& network() { return network_; }

private:
    SimAdNetwork::SlotPtr SlotFor(AdFormat format, const std::string& unit);
    SimAdNetwork::SlotPtr Find(AdFormat format, const std::string& unit) const;
    SimAdNetwork::Events EventsFor(AdFormat format, const std::string& unit);
    std::vector<Listener> Listeners() const;

    mutable std::mutex listenerMutex_;
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::uint64_t nextListener_ = 0;
    std::map<std::pair<AdFormat, std::string>, SimAdNetwork::SlotPtr> slots_;
    std::string sdkKey_;
    bool verbose_ = false;
    mutable std::mutex initMutex_;
    bool initialized_ = false;
    SimAdNetwork network_; // last: its worker stops before the members its tasks use
};

} // namespace platform
