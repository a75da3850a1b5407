/*
 * Loads a rewarded interstitial, shows it on demand and passes on the reward. A coroutine makes
 * the first request after a short wait; adLoadCallback then stores the advert and attaches its
 * events. playRewardedVideo arms the latch and shows it, and either the earned reward or the
 * dismissal requests the next one. isLoaded links these steps, telling whether the held advert may
 * still be shown.
 */
#include "ads/AdMob_RewardedInderstitialHandler.h"

#include "ads/AdsTypes.h"
#include "ads/Data_Quarro.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Handover.h"
#include "services/Attribution.h"

namespace ads {

void AdMob_RewardedInderstitialHandler::Awake() { engine::Engine::Current().DontDestroyOnLoad(gameObject()); }

void AdMob_RewardedInderstitialHandler::Start() { StartCoroutine(RequestAfterWait()); }

engine::Routine AdMob_RewardedInderstitialHandler::RequestAfterWait() {
    co_await engine::Seconds{waitTime};
    requestAd();
}

void AdMob_RewardedInderstitialHandler::Update() {
    if (!isrewardedAd) return;
    Data_Quarro::RewardedAdWatched();
    isrewardedAd = false;
}

void AdMob_RewardedInderstitialHandler::requestAd() {
    platform::RewardedInterstitialAd::Load(
        platform::Platform::Current().secondAds(), rewardAdUnitId,
        platform::Handover(*this, &AdMob_RewardedInderstitialHandler::adLoadCallback));
    engine::log::Debug("add requested!");
}

void AdMob_RewardedInderstitialHandler::adLoadCallback(const AdPtr& ad,
                                                       const std::optional<platform::AdError>& error) {
    // On failure rewardedAd keeps its earlier advert; isLoaded being false is what stops
    // playRewardedVideo from showing it.
    if (!ad || error) {
        isLoaded = false;
        return;
    }
    rewardedAd = ad;
    isLoaded = true;
    using Self = AdMob_RewardedInderstitialHandler;
    platform::FullScreenContentEvents events;
    events.failedToPresent = platform::Handover(*this, &Self::HandleFailedToPresent);
    events.presented = [] { engine::log::Debug("Rewarded interstitial ad has presented."); };
    events.paid = platform::Handover(*this, &Self::HandlePaid);
    // Only the advert now held answers for this unit's state (held weakly: the advert owns its events).
    std::weak_ptr<platform::RewardedInterstitialAd> weak = ad;
    events.dismissed = platform::HandoverTo<>(*this, [weak](Self& self) {
        // The null test matters because lock gives null once the advert is gone, and two null
        // pointers would compare equal.
        if (self.rewardedAd && self.rewardedAd == weak.lock()) self.HandleDismissed();
    });
    ad->SetEvents(std::move(events));
}

bool AdMob_RewardedInderstitialHandler::playRewardedVideo() {
    // The pointer alone is not enough, since a spent advert stays in rewardedAd until the next
    // load succeeds.
    if (rewardedAd && isLoaded) {
        rewardLatch_.Arm();
        rewardedAd->Show(platform::Handover(*this, &AdMob_RewardedInderstitialHandler::HandleEarnedReward));
        return true;
    }
    // With nothing to show, a new advert is requested and false tells the caller that no video
    // started.
    isLoaded = false;
    requestAd();
    return false;
}

void AdMob_RewardedInderstitialHandler::HandleEarnedReward(const platform::Reward&) {
    // A second reward event for the same showing stops here, before it can mark another reward or
    // start another request.
    if (!rewardLatch_.Take()) return;
    // Cleared before the dismissal arrives, so HandleDismissed returns early and one showing leads
    // to one request. If the new advert has already loaded by then, the pointer check in the
    // dismissed event ignores the old one.
    isLoaded = false;
    isrewardedAd = true;
    requestAd();
}

void AdMob_RewardedInderstitialHandler::HandleFailedToPresent(const platform::AdError&) {
    engine::log::Debug("Rewarded interstitial ad has failed to present.", gameObject().name);
    // No request is made here; the next playRewardedVideo finds isLoaded false and asks for one.
    isLoaded = false;
}

void AdMob_RewardedInderstitialHandler::HandleDismissed() {
    engine::log::Debug("Rewarded interstitial ad has dismissed presentation.");
    if (!isLoaded) return; // the reward already asked for the next advert
    isLoaded = false;
    requestAd();
}

void AdMob_RewardedInderstitialHandler::HandlePaid(const platform::PaidEvent& paid) {
    services::Attribution::TrackAdRevenue({"admob_sdk", MicrosToDollars(paid.valueMicros), "USD",
                                           "Admob_RewardedInderstitial", rewardAdUnitId});
}

} // namespace ads
