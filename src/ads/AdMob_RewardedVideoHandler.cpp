/*
 * Creates one rewarded video object and reuses it for every load and show. After a short wait the
 * coroutine builds it with its events and makes the first request; later requests come from a
 * close or from a show that finds nothing loaded. ShowRewardedAdmobCheck arms the latch that
 * HandleEarnedReward takes, which ties each payout to a showing. The close and failure handlers
 * also update the shared videoLoaded flag, depending on the purpose in watchvideo.
 */
#include "ads/AdMob_RewardedVideoHandler.h"

#include "ads/AdsTypes.h"
#include "ads/Data_Quarro.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Handover.h"
#include "services/Attribution.h"
#include "services/firebasecall.h"
#include "state/GlobalConstant.h"

namespace ads {

namespace {
constexpr int kRevive = 7;
}

void AdMob_RewardedVideoHandler::Awake() { engine::Engine::Current().DontDestroyOnLoad(gameObject()); }

void AdMob_RewardedVideoHandler::Start() { StartCoroutine(CreateAfterWait()); }

engine::Routine AdMob_RewardedVideoHandler::CreateAfterWait() {
    co_await engine::Seconds{waitTime};
    using Self = AdMob_RewardedVideoHandler;
    platform::RewardedAd::Events events;
    events.loaded = [] { engine::log::Debug("HandleRewardedAdLoaded event received"); };
    events.failedToLoad = platform::Handover(*this, &Self::HandleFailedToLoad);
    events.opening = [] { engine::log::Debug("HandleRewardedAdOpening event received"); };
    events.failedToShow = platform::Handover(*this, &Self::HandleFailedToShow);
    events.userEarnedReward = platform::Handover(*this, &Self::HandleEarnedReward);
    events.paid = platform::Handover(*this, &Self::HandlePaid);
    events.closed = platform::Handover(*this, &Self::HandleClosed);
    // Built once with all its events, so requestAd only has to call LoadAd again and nothing is
    // wired twice.
    rewardedAd = std::make_unique<platform::RewardedAd>(platform::Platform::Current().secondAds(),
                                                        rewardAdUnitId, std::move(events));
    requestAd();
}

void AdMob_RewardedVideoHandler::requestAd() {
    // rewardedAd is null until the wait in CreateAfterWait is over; a request made earlier loads
    // nothing and only logs.
    if (rewardedAd) rewardedAd->LoadAd();
    engine::log::Debug("add requested!");
}

bool AdMob_RewardedVideoHandler::ShowRewardedAdmobCheck() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Armed before Show, so that a reward event finds the latch ready however soon it comes.
        rewardLatch_.Arm();
        rewardedAd->Show();
        if (auto* analytics = services::firebasecall::Instance.getOrNull())
            analytics->AdImperssionEevent("rewarded_video");
        return true;
    }
    // Nothing is ready, so this call only starts a load; the false result lets the caller turn to
    // another source.
    requestAd();
    return false;
}

void AdMob_RewardedVideoHandler::HandleEarnedReward(const platform::Reward&) {
    // An event that finds the latch already taken pays nothing.
    if (rewardLatch_.Take()) Data_Quarro::RewardedAdWatched();
}

void AdMob_RewardedVideoHandler::HandleClosed() {
    engine::log::Debug("HandleRewardedAdClosed event received");
    // Reloads whether or not a reward was earned, so the next showing does not have to wait for
    // its first refusal.
    requestAd();
    if (state::GlobalConstant::watchvideo == kRevive) state::GlobalConstant::videoLoaded = false;
}

void AdMob_RewardedVideoHandler::HandleFailedToLoad(const platform::AdError&) {
    // With watchvideo at 7 the flag is cleared; with any other value, such as 3, it stays as it
    // was. No new load is started here.
    if (state::GlobalConstant::watchvideo == kRevive) state::GlobalConstant::videoLoaded = false;
}

void AdMob_RewardedVideoHandler::HandleFailedToShow(const platform::AdError& error) {
    if (state::GlobalConstant::watchvideo == kRevive) state::GlobalConstant::videoLoaded = false;
    engine::log::Debug("HandleRewardedAdFailedToShow event received with message: ", gameObject().name,
                       error.message);
}

void AdMob_RewardedVideoHandler::HandlePaid(const platform::PaidEvent& paid) {
    services::Attribution::TrackAdRevenue(
        {"admob_sdk", MicrosToDollars(paid.valueMicros), "USD", "Admob_Rewarded", rewardAdUnitId});
}

} // namespace ads
