/*
 * Adapts the second network's advert objects to slots of the shared SimAdNetwork, which does the
 * loading, showing and timing. Each object owns one slot, translates its own event names to the
 * network's, and forwards calls with that slot. Old-style objects create the slot and install
 * their events in the constructor, so a later LoadAd always has somewhere to report. New-style
 * objects are built inside a static Load and parked in the slot's own events until the answer
 * passes them to the caller. Destructors end the slot through Destroy.
 */
#include "platform/SecondAdUnits.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {
// Indexed by the numeric value of AdPosition, so the order must match that enum: TopLeft is 2 and
// gives "top-left". A value past the end makes at() throw.
constexpr std::array<std::string_view, 7> kPositionNames{
    "bottom", "top", "top-left", "top-right", "bottom-left", "bottom-right", "center"};

// A new-style load hands the advert over once; this holds it until then. Emptied when the answer
// arrives, so the advert and the slot that carries these events do not keep each other alive.
template <class Ad> struct PendingLoad {
    std::shared_ptr<Ad> ad;
    typename Ad::LoadCallback callback;
};

template <class Ad> SimAdNetwork::Events LoadEvents(std::shared_ptr<PendingLoad<Ad>> pending) {
    SimAdNetwork::Events events;
    // Both members are moved to locals first, which empties the shared holder and breaks the
    // ownership loop. If the callback is empty or does not keep the pointer, the advert is
    // destroyed when this handler ends.
    events.loaded = [pending] {
        auto ad = std::move(pending->ad);
        auto callback = std::move(pending->callback);
        if (callback) callback(std::move(ad), std::nullopt);
    };
    events.loadFailed = [pending](const AdError& error) {
        auto ad = std::move(pending->ad);
        auto callback = std::move(pending->callback);
        // The slot is ended before the caller hears of the failure, so nothing more can come from
        // it. The network runs a copy of the events, so clearing the slot's set here does not pull
        // this handler away while it runs.
        if (ad) ad->Destroy();
        if (callback) callback(nullptr, error);
    };
    return events;
}

SimAdNetwork::Events ContentEvents(FullScreenContentEvents events) {
    SimAdNetwork::Events out;
    out.showFailed = std::move(events.failedToPresent);
    auto presented = std::move(events.presented);
    auto impression = std::move(events.impression);
    // The network reports a single opening; it becomes two events here, presented first and
    // impression second.
    out.opened = [presented, impression] {
        if (presented) presented();
        if (impression) impression();
    };
    out.closed = std::move(events.dismissed);
    out.paid = std::move(events.paid);
    return out;
}
} // namespace

std::string_view AdPositionName(AdPosition position) {
    return kPositionNames.at(static_cast<std::size_t>(position));
}

// Banner view.

BannerView::BannerView(SecondAdSdk& sdk, std::string unitId, AdSize size, AdPosition position, Events events)
    : network_(sdk.network()), size_(size), screenWidth_(sdk.screenWidth()) {
    // The network knows only two banner formats. Every size other than MediumRectangle, a
    // Leaderboard for instance, is created as Banner and so uses the fill rule for that format;
    // the exact size matters only to the pixel getters.
    const AdFormat format = size == AdSize::MediumRectangle ? AdFormat::MediumRectangle : AdFormat::Banner;
    slot_ = network_.Create(format, std::move(unitId), std::string(AdPositionName(position)));
    SimAdNetwork::Events mapped;
    mapped.loaded = std::move(events.loaded);
    mapped.loadFailed = std::move(events.failedToLoad);
    mapped.opened = std::move(events.opening);
    mapped.closed = std::move(events.closed);
    mapped.paid = std::move(events.paid);
    network_.SetEvents(slot_, std::move(mapped));
    // A new view is on screen as soon as it has an advert, as the real one is.
    network_.SetBannerVisible(slot_, true);
}

// Destroy may already have been called by the owner. A second call finds no screen token and
// resets events that are already empty.
BannerView::~BannerView() { Destroy(); }
void BannerView::LoadAd() { network_.Load(slot_); }
// Before a load finishes this only records the wish to be visible; the banner appears once the
// slot is loaded.
void BannerView::Show() { network_.SetBannerVisible(slot_, true); }
void BannerView::Hide() { network_.SetBannerVisible(slot_, false); }
void BannerView::Destroy() { network_.Destroy(slot_); }
void BannerView::SetPosition(AdPosition position) {
    network_.SetBannerPosition(slot_, std::string(AdPositionName(position)));
}
bool BannerView::IsVisible() const { return network_.BannerVisible(slot_); }

float BannerView::GetWidthInPixels() const {
    switch (size_) {
    case AdSize::Banner:
        return 320.0f;
    case AdSize::MediumRectangle:
        return 300.0f;
    case AdSize::IABBanner:
        return 468.0f;
    case AdSize::Leaderboard:
        return 728.0f;
    case AdSize::SmartBanner:
    // These two sizes span the full screen, so their width is the one read from the SDK at
    // construction.
    case AdSize::AnchoredAdaptive:
        return screenWidth_;
    }
    return 0.0f;
}

float BannerView::GetHeightInPixels() const {
    switch (size_) {
    case AdSize::Banner:
    case AdSize::SmartBanner:
        return 50.0f;
    case AdSize::MediumRectangle:
        return 250.0f;
    case AdSize::IABBanner:
        return 60.0f;
    case AdSize::Leaderboard:
        return 90.0f;
    case AdSize::AnchoredAdaptive:
        // An eighth of the screen width, kept between 50 and 90: a width of 320 gives 40 and is
        // raised to 50, 600 gives 75, and 800 gives 100 and is lowered to 90.
        return std::clamp(screenWidth_ / 8.0f, 50.0f, 90.0f);
    }
    return 0.0f;
}

// Interstitial.

InterstitialAd::InterstitialAd(SecondAdSdk& sdk, std::string unitId, Events events)
    : network_(sdk.network()) {
    slot_ = network_.Create(AdFormat::Interstitial, std::move(unitId));
    SimAdNetwork::Events mapped;
    mapped.loaded = std::move(events.loaded);
    mapped.loadFailed = std::move(events.failedToLoad);
    mapped.opened = std::move(events.opening);
    mapped.showFailed = std::move(events.failedToShow);
    mapped.closed = std::move(events.closed);
    mapped.paid = std::move(events.paid);
    network_.SetEvents(slot_, std::move(mapped));
}

InterstitialAd::~InterstitialAd() { Destroy(); }
void InterstitialAd::LoadAd() { network_.Load(slot_); }
bool InterstitialAd::IsLoaded() const { return network_.IsLoaded(slot_); }
void InterstitialAd::Show() { network_.Show(slot_); }
void InterstitialAd::Destroy() { network_.Destroy(slot_); }

// Rewarded video.

RewardedAd::RewardedAd(SecondAdSdk& sdk, std::string unitId, Events events) : network_(sdk.network()) {
    slot_ = network_.Create(AdFormat::Rewarded, std::move(unitId));
    SimAdNetwork::Events mapped;
    mapped.loaded = std::move(events.loaded);
    mapped.loadFailed = std::move(events.failedToLoad);
    mapped.opened = std::move(events.opening);
    mapped.showFailed = std::move(events.failedToShow);
    // Show passes no reward callback for this class, so the network falls back to this event when
    // it grants the reward.
    mapped.rewarded = std::move(events.userEarnedReward);
    mapped.paid = std::move(events.paid);
    mapped.closed = std::move(events.closed);
    network_.SetEvents(slot_, std::move(mapped));
}

RewardedAd::~RewardedAd() { Destroy(); }
void RewardedAd::LoadAd() { network_.Load(slot_); }
bool RewardedAd::IsLoaded() const { return network_.IsLoaded(slot_); }
void RewardedAd::Show() { network_.Show(slot_); }
void RewardedAd::Destroy() { network_.Destroy(slot_); }

// Rewarded interstitial.

RewardedInterstitialAd::RewardedInterstitialAd(SimAdNetwork& network, SimAdNetwork::SlotPtr slot)
    : network_(network), slot_(std::move(slot)) {}

void RewardedInterstitialAd::Load(SecondAdSdk& sdk, const std::string& unitId, LoadCallback callback) {
    SimAdNetwork& network = sdk.network();
    auto slot = network.Create(AdFormat::RewardedInterstitial, unitId);
    auto pending = std::make_shared<PendingLoad<RewardedInterstitialAd>>();
    // The constructor is private, which rules out make_shared. From here the advert's only owner
    // is the pending holder, kept alive by the slot's events.
    pending->ad.reset(new RewardedInterstitialAd(network, slot));
    pending->callback = std::move(callback);
    // The events must be in place before Load, because the worker may answer as soon as the load
    // is queued.
    network.SetEvents(slot, LoadEvents(pending));
    network.Load(slot);
}

RewardedInterstitialAd::~RewardedInterstitialAd() { Destroy(); }
void RewardedInterstitialAd::SetEvents(FullScreenContentEvents events) {
    // This replaces the load handlers. They have done their work by then, since a caller gets the
    // advert only from the load answer.
    network_.SetEvents(slot_, ContentEvents(std::move(events)));
}
void RewardedInterstitialAd::Show(std::function<void(const Reward&)> userEarnedReward) {
    // The reward callback belongs to this one showing and takes precedence over a rewarded event
    // in the slot.
    network_.Show(slot_, std::move(userEarnedReward));
}
void RewardedInterstitialAd::Destroy() { network_.Destroy(slot_); }

// App-open.

AppOpenAd::AppOpenAd(SimAdNetwork& network, SimAdNetwork::SlotPtr slot)
    : network_(network), slot_(std::move(slot)) {}

void AppOpenAd::Load(SecondAdSdk& sdk, const std::string& unitId, ScreenOrientation, LoadCallback callback) {
    SimAdNetwork& network = sdk.network();
    auto slot = network.Create(AdFormat::AppOpen, unitId);
    auto pending = std::make_shared<PendingLoad<AppOpenAd>>();
    // Same hand-over as the rewarded interstitial: the pending holder owns the advert until the
    // load is answered.
    pending->ad.reset(new AppOpenAd(network, slot));
    pending->callback = std::move(callback);
    network.SetEvents(slot, LoadEvents(pending));
    network.Load(slot);
}

AppOpenAd::~AppOpenAd() { Destroy(); }
void AppOpenAd::SetEvents(FullScreenContentEvents events) {
    network_.SetEvents(slot_, ContentEvents(std::move(events)));
}
// Turns false as soon as Show is accepted, not when the advert closes, and stays false until
// another load succeeds.
bool AppOpenAd::CanShowAd() const { return network_.IsLoaded(slot_); }
void AppOpenAd::Show() { network_.Show(slot_); }
void AppOpenAd::Destroy() { network_.Destroy(slot_); }

} // namespace platform
