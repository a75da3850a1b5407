#include "platform/PrimaryAdSdk.h"

#include "engine/core/Log.h"

namespace platform {
namespace {
bool IsUrlSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
} // namespace

PrimaryAdSdk::PrimaryAdSdk(double initLatency, const SimClock& clock, const AdFillTable& fill,
                           const Reachability& reachability, AdScreen& screen)
    : network_(AdNetworkId::Primary, initLatency, AdError{kNoNetworkCode, "No network connection"}, clock, fill,
               reachability, screen) {}

void PrimaryAdSdk::SetListener(Listener listener) {
    listener_ = std::move(listener);
    for (const auto& [key, slot] : slots_) network_.SetEvents(slot, EventsFor(key.first, key.second));
}

void PrimaryAdSdk::SetSdkKey(std::string key) {
    bool valid = key.size() == 86;
    for (char c : key) valid = valid && IsUrlSafe(c);
    if (!valid) engine::log::Warning("primary ad network: the SDK key is not 86 URL-safe characters");
    sdkKey_ = std::move(key);
}

void PrimaryAdSdk::InitializeSdk() {
    if (verbose_) engine::log::Debug("primary ad network: initialising");
    auto initialized = listener_.sdkInitialized;
    network_.Initialize([this, initialized] {
        {
            std::lock_guard lock(initMutex_);
            initialized_ = true;
        }
        if (initialized) initialized();
    });
}

bool PrimaryAdSdk::IsInitialized() const {
    std::lock_guard lock(initMutex_);
    return initialized_;
}

SimAdNetwork::Events PrimaryAdSdk::EventsFor(AdFormat format, const std::string& unit) const {
    const FormatEvents& on = format == AdFormat::Interstitial ? listener_.interstitial : listener_.rewarded;
    // What the network knows about the impression is filled in as its events arrive.
    auto info = std::make_shared<AdInfo>();
    info->adUnitIdentifier = unit;
    info->adFormat = format == AdFormat::Interstitial ? "INTER" : "REWARDED";
    SimAdNetwork::Events events;
    events.loaded = [on, unit, info] {
        if (on.loaded) on.loaded(unit, *info);
    };
    events.loadFailed = [on, unit](const AdError& error) {
        if (on.loadFailed) on.loadFailed(unit, ErrorInfo{error.code, error.message});
    };
    events.showFailed = [on, unit, info](const AdError& error) {
        if (on.displayFailed) on.displayFailed(unit, ErrorInfo{error.code, error.message}, *info);
    };
    events.opened = [on, unit, info] {
        if (on.displayed) on.displayed(unit, *info);
    };
    events.paid = [on, unit, info](const PaidEvent& paid) {
        info->networkName = paid.source;
        info->revenue = paid.revenueUsd;
        if (on.revenuePaid) on.revenuePaid(unit, *info);
    };
    events.rewarded = [on, unit, info](const Reward& reward) {
        if (on.rewardReceived) on.rewardReceived(unit, reward, *info);
    };
    events.closed = [on, unit, info] {
        if (on.hidden) on.hidden(unit, *info);
    };
    return events;
}

SimAdNetwork::SlotPtr PrimaryAdSdk::SlotFor(AdFormat format, const std::string& unit) {
    auto& slot = slots_[{format, unit}];
    if (!slot) {
        slot = network_.Create(format, unit);
        network_.SetEvents(slot, EventsFor(format, unit));
    }
    return slot;
}

SimAdNetwork::SlotPtr PrimaryAdSdk::Find(AdFormat format, const std::string& unit) const {
    auto found = slots_.find({format, unit});
    return found == slots_.end() ? nullptr : found->second;
}

void PrimaryAdSdk::LoadInterstitial(const std::string& unit) { network_.Load(SlotFor(AdFormat::Interstitial, unit)); }

bool PrimaryAdSdk::IsInterstitialReady(const std::string& unit) const {
    auto slot = Find(AdFormat::Interstitial, unit);
    return slot && network_.IsLoaded(slot);
}

void PrimaryAdSdk::ShowInterstitial(const std::string& unit) { network_.Show(SlotFor(AdFormat::Interstitial, unit)); }

void PrimaryAdSdk::LoadRewardedAd(const std::string& unit) { network_.Load(SlotFor(AdFormat::Rewarded, unit)); }

bool PrimaryAdSdk::IsRewardedAdReady(const std::string& unit) const {
    auto slot = Find(AdFormat::Rewarded, unit);
    return slot && network_.IsLoaded(slot);
}

void PrimaryAdSdk::ShowRewardedAd(const std::string& unit) { network_.Show(SlotFor(AdFormat::Rewarded, unit)); }

} // namespace platform
