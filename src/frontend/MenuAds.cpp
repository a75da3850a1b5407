/*
 * Forwards the menu's advert requests to the ad objects. Each call looks its object up afresh and
 * does nothing when there is none, so callers need no check of their own.
 */
#include "frontend/MenuAds.h"

#include "ads/AdsManager.h"
#include "ads/AdsMediatorManagerKJ.h"
#include "ads/RewardedAdsController.h"
#include "engine/core/Log.h"
#include "state/GlobalConstant.h"

namespace frontend::menu_ads {

void ShowMREC() {
    if (auto* a = ads::AdsManager::Insatance.getOrNull()) a->ShowMREC();
}
void HideMREC() {
    if (auto* a = ads::AdsManager::Insatance.getOrNull()) a->HideMREC();
}
void ShowBanners() {
    if (auto* a = ads::AdsManager::Insatance.getOrNull()) a->ShowBanners();
}
void ShowInterstitial(const std::string& placement) {
    if (auto* a = ads::AdsManager::Insatance.getOrNull()) a->ShowInterstitial(placement);
}
void ShowMediatorInterstitial() {
    if (auto* m = ads::AdsMediatorManagerKJ::instance.getOrNull()) m->ShowMediatorInterstitial();
}
void ShowRewarded(int purpose, const std::string& placement) {
    // Set before the request so that the code is in place whenever the reward arrives. It stays
    // set even if the request is dropped below.
    state::GlobalConstant::watchvideo = purpose;
    if (auto* r = ads::RewardedAdsController::Instance.getOrNull())
        r->ShowRewardedAd(placement);
    else
        engine::log::Warning("rewarded request \"", placement, "\" dropped: no RewardedAdsController");
}

} // namespace frontend::menu_ads
