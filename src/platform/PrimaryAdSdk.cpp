/*
 * Turns calls that name an advert by format and unit string into operations on slots of a
 * simulated network, and turns the slots' events into listener calls. SlotFor creates a slot on
 * first use and attaches the callbacks made by EventsFor; loading and showing go through it, while
 * the readiness checks use Find and create nothing. Listeners are added on the main thread but
 * called from the worker, so their list is locked and copied for each event. The initialised flag
 * has a lock of its own.
 */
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
    : network_(AdNetworkId::Primary, initLatency, AdError{kNoNetworkCode, "No network connection"}, clock,
               fill, reachability, screen) {}

std::uint64_t PrimaryAdSdk::AddListener(Listener listener) {
    std::lock_guard lock(listenerMutex_);
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
    listeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void PrimaryAdSdk::RemoveListener(std::uint64_t id) {
    std::lock_guard lock(listenerMutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Returns copies so that callbacks run with the mutex released; a listener may then add or remove
// listeners from within its own callback. One removed after the copy was made can still receive
// that event.
std::vector<PrimaryAdSdk::Listener> PrimaryAdSdk::Listeners() const {
    std::lock_guard lock(listenerMutex_);
    std::vector<Listener> out;
    for (const auto& entry : listeners_)
        out.push_back(entry.second);
    return out;
}

void PrimaryAdSdk::SetSdkKey(std::string key) {
    bool valid = key.size() == 86;
    for (char c : key)
        valid = valid && IsUrlSafe(c);
    // A key that fails the test, such as one with a '+' in it, is only reported; it is stored all
    // the same.
    if (!valid) engine::log::Warning("primary ad network: the SDK key is not 86 URL-safe characters");
    sdkKey_ = std::move(key);
}

void PrimaryAdSdk::InitializeSdk() {
    if (verbose_) engine::log::Debug("primary ad network: initialising");
    network_.Initialize([this] {
        {
            // Set before the listeners are told, so IsInitialized already returns true inside
            // their callbacks, and unlocked before then because IsInitialized takes the same
            // mutex.
            std::lock_guard lock(initMutex_);
            initialized_ = true;
        }
        for (const Listener& listener : Listeners())
            if (listener.sdkInitialized) listener.sdkInitialized();
    });
}

bool PrimaryAdSdk::IsInitialized() const {
    std::lock_guard lock(initMutex_);
    return initialized_;
}

SimAdNetwork::Events PrimaryAdSdk::EventsFor(AdFormat format, const std::string& unit) {
    // A format other than Interstitial is treated as rewarded, both for the label and for the
    // choice of listener callbacks.
    const bool inter = format == AdFormat::Interstitial;
    // Each event goes to the listeners subscribed when it happens. What the network knows about the
    // impression is filled in as its events arrive (worker thread only).
    auto info = std::make_shared<AdInfo>();
    info->adUnitIdentifier = unit;
    info->adFormat = inter ? "INTER" : "REWARDED";
    // Copied into the events below, because they are called after this function has returned.
    auto each = [this, inter](auto&& deliver) {
        for (const Listener& listener : Listeners())
            deliver(inter ? listener.interstitial : listener.rewarded);
    };
    SimAdNetwork::Events events;
    events.loaded = [each, unit, info] {
        each([&](const FormatEvents& on) {
            if (on.loaded) on.loaded(unit, *info);
        });
    };
    events.loadFailed = [each, unit](const AdError& error) {
        each([&](const FormatEvents& on) {
            if (on.loadFailed) on.loadFailed(unit, ErrorInfo{error.code, error.message});
        });
    };
    events.showFailed = [each, unit, info](const AdError& error) {
        each([&](const FormatEvents& on) {
            if (on.displayFailed) on.displayFailed(unit, ErrorInfo{error.code, error.message}, *info);
        });
    };
    events.opened = [each, unit, info] {
        each([&](const FormatEvents& on) {
            if (on.displayed) on.displayed(unit, *info);
        });
    };
    // Filled in before the listeners are called, so revenuePaid sees the amount. The events that
    // carry info share one object: those before the first payment show an empty network name and
    // revenue 0, later ones the paid values.
    events.paid = [each, unit, info](const PaidEvent& paid) {
        info->networkName = paid.source;
        info->revenue = paid.revenueUsd;
        each([&](const FormatEvents& on) {
            if (on.revenuePaid) on.revenuePaid(unit, *info);
        });
    };
    events.rewarded = [each, unit, info](const Reward& reward) {
        each([&](const FormatEvents& on) {
            if (on.rewardReceived) on.rewardReceived(unit, reward, *info);
        });
    };
    events.closed = [each, unit, info] {
        each([&](const FormatEvents& on) {
            if (on.hidden) on.hidden(unit, *info);
        });
    };
    return events;
}

SimAdNetwork::SlotPtr PrimaryAdSdk::SlotFor(AdFormat format, const std::string& unit) {
    // The key pairs format and unit, so one unit string used for both formats gets two slots.
    // Indexing inserts a null pointer the first time, which the test below replaces.
    auto& slot = slots_[{format, unit}];
    if (!slot) {
        slot = network_.Create(format, unit);
        // Attached before the slot is handed out, so no load can start without its events.
        network_.SetEvents(slot, EventsFor(format, unit));
    }
    return slot;
}

SimAdNetwork::SlotPtr PrimaryAdSdk::Find(AdFormat format, const std::string& unit) const {
    auto found = slots_.find({format, unit});
    return found == slots_.end() ? nullptr : found->second;
}

void PrimaryAdSdk::LoadInterstitial(const std::string& unit) {
    network_.Load(SlotFor(AdFormat::Interstitial, unit));
}

// A unit that was never loaded or shown has no slot and is simply not ready.
bool PrimaryAdSdk::IsInterstitialReady(const std::string& unit) const {
    auto slot = Find(AdFormat::Interstitial, unit);
    return slot && network_.IsLoaded(slot);
}

void PrimaryAdSdk::ShowInterstitial(const std::string& unit) {
    // Uses SlotFor rather than Find, so a show without an earlier load still reaches the network
    // with its events attached.
    network_.Show(SlotFor(AdFormat::Interstitial, unit));
}

void PrimaryAdSdk::LoadRewardedAd(const std::string& unit) {
    network_.Load(SlotFor(AdFormat::Rewarded, unit));
}

bool PrimaryAdSdk::IsRewardedAdReady(const std::string& unit) const {
    auto slot = Find(AdFormat::Rewarded, unit);
    return slot && network_.IsLoaded(slot);
}

void PrimaryAdSdk::ShowRewardedAd(const std::string& unit) {
    network_.Show(SlotFor(AdFormat::Rewarded, unit));
}

} // namespace platform
