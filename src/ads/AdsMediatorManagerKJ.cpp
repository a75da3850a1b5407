/*
 * Runs several advert units per format, each driven by its own handler, and picks among them by
 * list order. Awake pairs every identifier with a handler, then starts coroutines that configure
 * and enable the handlers a little apart in time. Show requests later walk the same lists from
 * index 0, show the first unit that can be shown and, for interstitials and banners, ask unloaded
 * ones to load. Identifier i and handler i belong together throughout, so neither list may be
 * reordered alone.
 */
#include "ads/AdsMediatorManagerKJ.h"

#include "ads/Data_Quarro.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "platform/EnginePump.h"
#include "platform/Platform.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"

namespace ads {

namespace {
long long Count(const std::vector<std::string>& ids) { return static_cast<long long>(ids.size()); }

// Adds handlers of type H on new children until `handlers` is as long as `ids`. New handlers wait
// disabled until the set-up configures them.
template <class H>
void Complete(engine::GameObject& owner, const std::vector<std::string>& ids,
              std::vector<engine::Ref<H>>& handlers, const char* label) {
    // The current length serves as both loop test and name suffix. With three identifiers and one
    // handler from content, the new children end in 1 and 2 and land at those indexes.
    while (handlers.size() < ids.size()) {
        engine::GameObject& child =
            engine::Engine::Current().Create(label + std::to_string(handlers.size()), &owner.transform());
        H* handler = child.AddComponent<H>();
        handler->enabled = false;
        handlers.emplace_back(handler);
    }
}

// Empty references are skipped but stay in the list, so the remaining handlers keep the index of
// their identifier.
template <class H> void HoldBack(std::vector<engine::Ref<H>>& handlers) {
    for (auto& handler : handlers)
        if (H* h = handler.getOrNull()) h->enabled = false;
}

// Turns a caught exception into an analytics warning, with the prefix naming the call that failed.
void SendWarning(const char* prefix, const std::exception& error) {
    services::GameAnalytics::NewErrorEvent(platform::ErrorSeverity::Warning,
                                           prefix + std::string(error.what()));
}
} // namespace

void AdsMediatorManagerKJ::Awake() {
    if (!instance) instance = this;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    platform::EnginePump::Ensure();
    // Must come before the set-up coroutine, which looks up a handler for every identifier index.
    CompleteHandlers();
    StartCoroutine(SetUpUnits());
}

void AdsMediatorManagerKJ::CompleteHandlers() {
    const auto& settings = platform::Platform::Current().adsConfig().second;
    // The fallback replaces a wholly empty list only. A list with even one identifier from content
    // is kept as it is, with nothing merged in.
    auto fill = [](std::vector<std::string>& ids, const std::vector<std::string>& fallback) {
        if (ids.empty()) ids = fallback;
    };
    fill(bannerAdUnitIds, settings.bannerUnitIds);
    fill(RectbannerAdUnitIds, settings.rectBannerUnitIds);
    fill(interstitalAdUnitIds, settings.interstitialUnitIds);
    fill(rewardAdUnitIds, settings.rewardedUnitIds);
    fill(rewardInterstitialAdUnitIds, settings.rewardedInterstitialUnitIds);
    // Units start loading when the set-up enables them, not before.
    HoldBack(bannerHandlers);
    HoldBack(RectbannerHandlers);
    HoldBack(interHandlers);
    HoldBack(rewardedHandlers);
    HoldBack(RewardedInderstitialHandlers);
    Complete(gameObject(), bannerAdUnitIds, bannerHandlers, "BannerHandler ");
    Complete(gameObject(), RectbannerAdUnitIds, RectbannerHandlers, "RectBannerHandler ");
    Complete(gameObject(), interstitalAdUnitIds, interHandlers, "InterstitialHandler ");
    Complete(gameObject(), rewardAdUnitIds, rewardedHandlers, "RewardedHandler ");
    Complete(gameObject(), rewardInterstitialAdUnitIds, RewardedInderstitialHandlers,
             "RewardedInterstitialHandler ");
}

// ------------------------------------------------------------------ set-up

engine::Routine AdsMediatorManagerKJ::SetUpUnits() {
    StartCoroutine(SetUpBanners(&RectbannerAdUnitIds, &RectbannerHandlers, BannerSize::MediumRectangle,
                                BannerPosition::BottomLeft));
    co_await engine::Seconds{0.1};
    StartCoroutine(SetUpBanners(&bannerAdUnitIds, &bannerHandlers, m_bannerSize, m_bannerPosition));
    co_await engine::Seconds{0.1};
    StartCoroutine(SetUpInterstitials());
    co_await engine::Seconds{0.1};
    StartCoroutine(SetUpRewarded());
    co_await engine::Seconds{0.1};
    StartCoroutine(SetUpRewardedInterstitials());
}

// Shared by plain banners and rectangles, which differ only in the arguments. The lists are
// reached through pointers after each wait, so they must outlive the coroutine; the callers pass
// members of this object.
engine::Routine AdsMediatorManagerKJ::SetUpBanners(std::vector<std::string>* ids,
                                                   std::vector<engine::Ref<AdMob_BannerHandler>>* handlers,
                                                   BannerSize size, BannerPosition position) {
    for (long long i = 0; i < Count(*ids); ++i) {
        AdMob_BannerHandler& handler = engine::At(*handlers, i, "banner handlers").get();
        handler.m_bannerSize = size;
        handler.m_bannerPosition = position;
        handler.bannerID = engine::At(*ids, i, "banner unit ids");
        // Enabling comes last because it starts the loading, and the handler needs its size,
        // position and identifier by then.
        handler.enabled = true;
        co_await engine::Seconds{0.3};
    }
    co_await engine::Seconds{0.1};
}

engine::Routine AdsMediatorManagerKJ::SetUpInterstitials() {
    for (long long i = 0; i < Count(interstitalAdUnitIds); ++i) {
        AdMob_InterstitialHandler& handler = engine::At(interHandlers, i, "interHandlers").get();
        handler.interstitialID = engine::At(interstitalAdUnitIds, i, "interstitalAdUnitIds");
        // The identifier is set first, since enabling lets the unit begin to load.
        handler.enabled = true;
        co_await engine::Seconds{0.3};
    }
    co_await engine::Seconds{0.1};
}

engine::Routine AdsMediatorManagerKJ::SetUpRewarded() {
    for (long long i = 0; i < Count(rewardAdUnitIds); ++i) {
        AdMob_RewardedVideoHandler& handler = engine::At(rewardedHandlers, i, "rewardedHandlers").get();
        handler.waitTime = 0.01f;
        handler.rewardAdUnitId = engine::At(rewardAdUnitIds, i, "rewardAdUnitIds");
        handler.enabled = true;
        co_await engine::Seconds{0.3};
    }
    co_await engine::Seconds{0.1};
}

engine::Routine AdsMediatorManagerKJ::SetUpRewardedInterstitials() {
    for (long long i = 0; i < Count(rewardInterstitialAdUnitIds); ++i) {
        AdMob_RewardedInderstitialHandler& handler =
            engine::At(RewardedInderstitialHandlers, i, "RewardedInderstitialHandlers").get();
        handler.waitTime = 0.01f;
        handler.rewardAdUnitId = engine::At(rewardInterstitialAdUnitIds, i, "rewardInterstitialAdUnitIds");
        handler.enabled = true;
        co_await engine::Seconds{0.3};
    }
    co_await engine::Seconds{0.1};
}

// ------------------------------------------------------------------ full-screen waterfalls

void AdsMediatorManagerKJ::ShowMediatorInterstitial() {
    // An exception from the walk stops here and becomes a warning, so an advert failure does not
    // reach the caller.
    try {
        if (!showInterstitial(false)) services::firebasecall::Event("No_Interstitial_Ad");
    } catch (const std::exception& error) {
        SendWarning("ShowInterstitial Call ", error);
    }
}

// Every unit is visited even after one is shown, so that empty ones are refilled by the same call.
// With unit 0 unloaded and units 1 and 2 loaded, 0 is requested, 1 is shown, 2 is left alone and
// the result is true.
bool AdsMediatorManagerKJ::showInterstitial(bool isrewarded) {
    bool found = false;
    for (long long i = 0; i < Count(interstitalAdUnitIds); ++i) {
        AdMob_InterstitialHandler& handler = engine::At(interHandlers, i, "interHandlers").get();
        // Read once before showing, so both branches judge the unit by its state at the start of
        // its turn.
        const bool loaded = handler.IsInterstitialReady();
        if (!found && loaded) {
            handler.ShowInterstitial(isrewarded);
            Data_Quarro::SendImpressionName("Interstitial", TierName(static_cast<int>(i)) + " showed");
            found = true;
        } else if (!loaded) {
            handler.requestInterstitial();
            Data_Quarro::SendImpressionName("Interstitial", TierName(static_cast<int>(i)) + " requested");
        }
    }
    return found;
}

void AdsMediatorManagerKJ::ShowRewardedVideo() {
    try {
        // Short-circuit order sets the priority: rewarded videos, then rewarded interstitials,
        // then a plain interstitial flagged as rewarded. Each step runs only if the one before
        // returned false, and the event is sent when all three did.
        if (playRewardedVideo() || playInterstitialRewardedVideo() || showInterstitial(true)) return;
        services::firebasecall::Event("No_Rewarded_Ad_Avaliable");
    } catch (const std::exception& error) {
        SendWarning("ShowRewarded Ads Here", error);
    }
}

// Stops at the first unit that reports success, so lower units are not touched. This walk does not
// itself request loads, unlike the interstitial one.
bool AdsMediatorManagerKJ::playRewardedVideo() {
    for (long long i = 0; i < Count(rewardAdUnitIds); ++i) {
        if (engine::At(rewardedHandlers, i, "rewardedHandlers")->ShowRewardedAdmobCheck()) {
            Data_Quarro::SendImpressionName("Rewarded Video", TierName(static_cast<int>(i)) + " Show ");
            return true;
        }
    }
    return false;
}

// Follows the same first-success rule as playRewardedVideo, but reports the showing to two
// analytics services under the tier name.
bool AdsMediatorManagerKJ::playInterstitialRewardedVideo() {
    for (long long i = 0; i < Count(rewardInterstitialAdUnitIds); ++i) {
        if (engine::At(RewardedInderstitialHandlers, i, "RewardedInderstitialHandlers")
                ->playRewardedVideo()) {
            const std::string tier = TierName(static_cast<int>(i));
            services::GameAnalytics::NewAdEvent(platform::GAAdAction::Show, platform::GAAdType::RewardedVideo,
                                                "Admob", "Rewarded_Interstitial_" + tier);
            services::firebasecall::Event("Rewarded_interstitial_Shown_" + tier);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ banners

void AdsMediatorManagerKJ::showBanner() {
    // The switch is tested here as well as in AdsManager because this method is also a bound
    // operation and can be called directly.
    if (!services::firebasecall::ads_Status) return;
    WalkBanners(bannerHandlers, "Smart Banner");
}

void AdsMediatorManagerKJ::ShowRectBanner() {
    if (!services::firebasecall::ads_Status) return;
    WalkBanners(RectbannerHandlers, "Rectangle Banner");
}

// Shows the first loaded banner and requests unloaded ones in the same pass. The loop runs over
// the handlers, not the identifiers, so surplus handlers from content take part too.
void AdsMediatorManagerKJ::WalkBanners(std::vector<engine::Ref<AdMob_BannerHandler>>& handlers,
                                       const char* logName) {
    bool shown = false;
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        AdMob_BannerHandler& handler = handlers[i].get();
        const std::string tier = TierName(static_cast<int>(i));
        if (!shown && handler.isLoaded) {
            handler.bannerShow();
            Data_Quarro::SendImpressionName(logName, tier + " Showed");
            shown = true;
        } else if (!handler.isLoaded && (shown || !handler.notLoadDuetoEcpm)) {
            handler.RequestBanner(true);
            Data_Quarro::SendImpressionName(logName, tier + " Requested");
        }
    }
}

// Every handler is told to hide, since no record is kept of which one was shown.
void AdsMediatorManagerKJ::hideBanner() {
    for (auto& handler : bannerHandlers)
        if (auto* h = handler.getOrNull()) h->bannerHide();
}

void AdsMediatorManagerKJ::HideRectBanner() {
    for (auto& handler : RectbannerHandlers)
        if (auto* h = handler.getOrNull()) h->bannerHide();
}

} // namespace ads
