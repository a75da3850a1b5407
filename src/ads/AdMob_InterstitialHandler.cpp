/*
 * Keeps one interstitial requested ahead of use. Start makes the first request, ShowInterstitial
 * presents the advert if it is ready, and the close event requests the next one and settles any
 * reward. The reward depends on two things set at show time: the latch, armed for that showing,
 * and givereward, which is static and so shared by all handlers of this type.
 */
#include "ads/AdMob_InterstitialHandler.h"

#include "ads/AdsTypes.h"
#include "ads/Data_Quarro.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Handover.h"
#include "services/Attribution.h"
#include "services/firebasecall.h"

namespace ads {

void AdMob_InterstitialHandler::Start() {
    requestInterstitial();
    if (dontDestroyOnLoad) engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void AdMob_InterstitialHandler::requestInterstitial() {
    interstitial.reset();
    platform::InterstitialAd::Events events;
    events.loaded = [] { engine::log::Debug("HandleInterstitialLoaded event received"); };
    events.failedToLoad = platform::Handover(*this, &AdMob_InterstitialHandler::HandleFailedToLoad);
    events.opening = [] { engine::log::Debug("HandleInterstitialOpened event received"); };
    events.closed = platform::Handover(*this, &AdMob_InterstitialHandler::HandleClosed);
    events.paid = platform::Handover(*this, &AdMob_InterstitialHandler::HandlePaid);
    interstitial = std::make_unique<platform::InterstitialAd>(platform::Platform::Current().secondAds(),
                                                              interstitialID, std::move(events));
    interstitial->LoadAd();
}

void AdMob_InterstitialHandler::ShowInterstitial(bool IsRewaded) {
    // Both refusals come before the latch is armed, so a show that does not happen leaves no
    // reward waiting for a later close.
    if (!services::firebasecall::ads_Status || !IsInterstitialReady()) return;
    givereward = IsRewaded;
    rewardLatch_.Arm();
    interstitial->Show();
    if (auto* analytics = services::firebasecall::Instance.getOrNull())
        analytics->AdImperssionEevent("interstitial_ad");
}

void AdMob_InterstitialHandler::HandleClosed() {
    requestInterstitial();
    // Take is tested first, so it runs on every close, also when givereward is false and nothing
    // is paid.
    if (rewardLatch_.Take() && givereward) Data_Quarro::RewardedAdWatched();
    engine::log::Debug("HandleInterstitialClosed event received");
}

// A failed load is only logged; another attempt needs a new call to requestInterstitial.
void AdMob_InterstitialHandler::HandleFailedToLoad(const platform::AdError& error) {
    engine::log::Debug("HandleInterstitialFailedToLoad event received with message: ", gameObject().name,
                      error.message);
}

void AdMob_InterstitialHandler::HandlePaid(const platform::PaidEvent& paid) {
    services::Attribution::TrackAdRevenue(
        {"admob_sdk", MicrosToDollars(paid.valueMicros), "USD", "Admob_Inderstitial", interstitialID});
}

} // namespace ads
