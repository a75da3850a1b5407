/*
 * Shows adverts through a primary SDK and turns to a mediator when that SDK has nothing ready.
 * Awake fills the key and unit identifiers, Start registers the callbacks and starts the SDK with
 * them, and the initialised callback requests the first interstitial and rewarded video. After
 * that the callbacks drive the loading: a failed load is retried after a growing delay, and a
 * closed or undisplayable advert is followed by a new load. Banners and rectangles go straight to
 * the mediator.
 */
#include "ads/AdsManager.h"

#include "ads/AdsMediatorManagerKJ.h"
#include "ads/Data_Quarro.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/EnginePump.h"
#include "platform/Handover.h"
#include "services/Attribution.h"
#include "services/firebasecall.h"
#include "state/GlobalConstant.h"

#include <cmath>
#include <limits>

namespace ads {

namespace {
platform::PrimaryAdSdk& Sdk() { return platform::Platform::Current().primaryAds(); }

// Callers must test the result, because a missing mediator gives null after the warning and the
// request is then dropped.
AdsMediatorManagerKJ* Mediator() {
    AdsMediatorManagerKJ* mediator = AdsMediatorManagerKJ::instance.getOrNull();
    if (!mediator) engine::log::Warning("ads: no AdsMediatorManagerKJ for the second network");
    return mediator;
}

// ldexp(1, attempt) is 2^attempt. The counter is raised before this is called, so the first
// failure in a row waits 2 s, the second 4 s and the third 8 s.
float RetryDelay(int attempt) { return std::ldexp(1.0f, attempt); }

// The count of failures in a row stops at the largest int instead of wrapping to a negative delay.
void CountFailure(int& attempts) {
    if (attempts < std::numeric_limits<int>::max()) ++attempts;
}
} // namespace

// The first instance to wake stays registered; a later one does not replace it. Settings fill only
// the values that are still empty, and this has to happen before Start, which hands MaxSdkKey to
// the SDK.
void AdsManager::Awake() {
    if (!Insatance) Insatance = this;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    platform::EnginePump::Ensure();
    const auto& settings = platform::Platform::Current().adsConfig().primary;
    if (MaxSdkKey.empty()) MaxSdkKey = settings.sdkKey;
    if (InterstitialAdUnitId.empty()) InterstitialAdUnitId = settings.interstitialUnitId;
    if (RewardedAdUnitId.empty()) RewardedAdUnitId = settings.rewardedUnitId;
}

void AdsManager::Start() {
    using platform::Handover;
    // The listener is complete and registered before InitializeSdk, so the initialised callback,
    // which starts all loading, cannot arrive unheard.
    platform::PrimaryAdSdk::Listener listener;
    listener.sdkInitialized = Handover(*this, &AdsManager::OnSdkInitialized);
    listener.interstitial.loaded = Handover(*this, &AdsManager::OnInterstitialLoaded);
    listener.interstitial.loadFailed = Handover(*this, &AdsManager::OnInterstitialLoadFailed);
    listener.interstitial.displayFailed = Handover(*this, &AdsManager::OnInterstitialDisplayFailed);
    listener.interstitial.hidden = Handover(*this, &AdsManager::OnInterstitialHidden);
    listener.interstitial.revenuePaid = Handover(*this, &AdsManager::OnAdRevenuePaidEvent);
    listener.rewarded.loaded = Handover(*this, &AdsManager::OnRewardedLoaded);
    listener.rewarded.loadFailed = Handover(*this, &AdsManager::OnRewardedLoadFailed);
    listener.rewarded.displayFailed = Handover(*this, &AdsManager::OnRewardedDisplayFailed);
    listener.rewarded.displayed = Handover(*this, &AdsManager::OnRewardedDisplayed);
    listener.rewarded.clicked = Handover(*this, &AdsManager::OnRewardedClicked);
    listener.rewarded.hidden = Handover(*this, &AdsManager::OnRewardedHidden);
    listener.rewarded.rewardReceived = Handover(*this, &AdsManager::OnRewardReceived);
    listener.rewarded.revenuePaid = Handover(*this, &AdsManager::OnAdRevenuePaidEvent);
    // The returned number is kept because OnDestroy needs it to remove this same listener.
    listener_ = Sdk().AddListener(std::move(listener));
    Sdk().SetSdkKey(MaxSdkKey);
    Sdk().InitializeSdk();
    Sdk().SetVerboseLogging(true);
}

void AdsManager::OnDestroy() { Sdk().RemoveListener(listener_); }

// ------------------------------------------------------------------ facade

void AdsManager::ShowInterstitial(const std::string& name) {
    if (!services::firebasecall::ads_Status) return;
    if (Sdk().IsInterstitialReady(InterstitialAdUnitId)) {
        services::firebasecall::Event("MaxInterstitial_show" + name);
        Sdk().ShowInterstitial(InterstitialAdUnitId);
        return;
    }
    // Nothing from the primary network will be shown, so its hidden and display-failed callbacks
    // will not come to clear this flag; it is cleared here instead.
    state::GlobalConstant::AdCountDone = false;
    services::firebasecall::Event("MaxInter_Failover");
    if (auto* mediator = Mediator()) mediator->ShowMediatorInterstitial();
}

// Unlike the other show methods this one does not test ads_Status, so rewarded videos are still
// offered while the remote switch is off.
void AdsManager::ShowRewardedAd(const std::string& name) {
    if (Sdk().IsRewardedAdReady(RewardedAdUnitId)) {
        services::firebasecall::Event("rewarded_video_show" + name);
        // Armed before the show call, so that a reward callback finds the latch set however soon
        // it comes.
        rewardLatch_.Arm();
        Sdk().ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    services::firebasecall::Event("MaxRewarded_Failover");
    // Only the mediator's rewarded units are tried here; the longer chain of fallbacks is in
    // ShowRewardedVideo.
    if (auto* mediator = Mediator()) mediator->playRewardedVideo();
}

void AdsManager::ShowBanner() {
    if (!services::firebasecall::ads_Status) return;
    if (auto* mediator = Mediator()) mediator->showBanner();
}

// Hiding does not depend on ads_Status, so a banner already on screen can still be removed after
// the switch goes off.
void AdsManager::HideBanner() {
    if (auto* mediator = Mediator()) mediator->hideBanner();
}

void AdsManager::ShowMREC() {
    if (!services::firebasecall::ads_Status) return;
    if (auto* mediator = Mediator()) mediator->ShowRectBanner();
}

void AdsManager::HideMREC() {
    if (auto* mediator = Mediator()) mediator->HideRectBanner();
}

// ------------------------------------------------------------------ primary network

void AdsManager::OnSdkInitialized() {
    engine::log::Debug("MAX SDK Initialized");
    LoadInterstitial();
    LoadRewardedAd();
}

void AdsManager::LoadInterstitial() { Sdk().LoadInterstitial(InterstitialAdUnitId); }

void AdsManager::OnInterstitialLoaded(const std::string&, const AdInfo&) {
    engine::log::Debug("Interstitial loaded");
    // A success ends the run of failures, so the next failure waits 2 s again.
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailed(const std::string& unit, const ErrorInfo& error) {
    engine::log::Debug(unit, "InterstitialAdUnitId");
    engine::log::Debug("Interstitial failed to load with error code: ", error.code);
    state::GlobalConstant::AdCountDone = false;
    // Counting comes first because the delay is computed from the new value.
    CountFailure(interstitialRetryAttempt);
    Invoke(&AdsManager::LoadInterstitial, RetryDelay(interstitialRetryAttempt));
}

void AdsManager::OnInterstitialDisplayFailed(const std::string&, const ErrorInfo& error, const AdInfo&) {
    state::GlobalConstant::AdCountDone = false;
    engine::log::Debug("Interstitial failed to display with error code: ", error.code);
    // Loads are requested only by the initialised, failed and hidden callbacks or by an outside
    // call, so without this line no further interstitial would be fetched after a display failure.
    LoadInterstitial();
}

void AdsManager::OnInterstitialHidden(const std::string&, const AdInfo&) {
    engine::log::Debug("Interstitial dismissed");
    state::GlobalConstant::AdCountDone = false;
    LoadInterstitial();
}

void AdsManager::LoadRewardedAd() { Sdk().LoadRewardedAd(RewardedAdUnitId); }

void AdsManager::OnRewardedLoaded(const std::string&, const AdInfo&) {
    engine::log::Debug("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedLoadFailed(const std::string&, const ErrorInfo& error) {
    engine::log::Debug("Rewarded ad failed to load with error code: ", error.code);
    // This counter is separate from the interstitial one, so trouble with one format does not
    // lengthen the other's delay.
    CountFailure(rewardedRetryAttempt);
    Invoke(&AdsManager::LoadRewardedAd, RetryDelay(rewardedRetryAttempt));
}

void AdsManager::OnRewardedDisplayFailed(const std::string&, const ErrorInfo& error, const AdInfo&) {
    engine::log::Debug("Rewarded ad failed to display with error code: ", error.code);
    LoadRewardedAd();
}

void AdsManager::OnRewardedDisplayed(const std::string&, const AdInfo&) {
    engine::log::Debug("Rewarded ad displayed");
}
void AdsManager::OnRewardedClicked(const std::string&, const AdInfo&) {
    engine::log::Debug("Rewarded ad clicked");
}

void AdsManager::OnRewardReceived(const std::string&, const platform::Reward&, const AdInfo&) {
    // The latch lets one reward through per showing; a repeated callback finds it already taken
    // and only logs.
    if (rewardLatch_.Take()) Data_Quarro::RewardedAdWatched();
    engine::log::Debug("Rewarded ad received reward");
}

void AdsManager::OnRewardedHidden(const std::string&, const AdInfo&) {
    engine::log::Debug("Rewarded ad dismissed");
    // Closing only fetches the next video. The reward depends on OnRewardReceived, so a video
    // closed early grants nothing here.
    LoadRewardedAd();
}

// Interstitials and rewarded videos share this handler; adFormat tells them apart in both reports.
void AdsManager::OnAdRevenuePaidEvent(const std::string&, AdInfo impressionData) {
    platform::AdRevenueRecord record;
    record.source = "applovin_max_sdk";
    record.revenue = impressionData.revenue;
    record.currency = "USD";
    record.network = impressionData.networkName;
    // Format and unit are joined by an underscore, so format "F" and unit "u1" give "F_u1".
    record.unit = impressionData.adFormat + "_" + impressionData.adUnitIdentifier;
    services::Attribution::TrackAdRevenue(record);

    const nlohmann::ordered_json params{{"ad_platform", "AppLovin"},
                                        {"ad_source", impressionData.networkName},
                                        {"ad_unit_name", impressionData.adUnitIdentifier},
                                        {"ad_format", impressionData.adFormat},
                                        {"value", impressionData.revenue},
                                        {"currency", "USD"}};
    const std::string& network = impressionData.networkName;
    // For these exact, case-sensitive names only the analytics event is skipped; the attribution
    // record above has already been sent.
    if (network == "AdMob" || network == "Google Ad Manager Native" || network == "Google AdMob") return;
    services::firebasecall::EventWithParams("ad_impression", params);
}

} // namespace ads
