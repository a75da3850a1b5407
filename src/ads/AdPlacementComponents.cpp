/*
 * Scene components that turn enable, disable and bound calls into requests to the shared
 * AdsManager, or switch and destroy scene objects directly.
 */
#include "ads/AdPlacementComponents.h"

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "state/StoredKeys.h"

namespace ads {

namespace {
// With no manager registered the callback is skipped, so a placement does nothing.
template <class F> void WithAds(F call) {
    if (auto* ads = AdsManager::Insatance.getOrNull()) call(*ads);
}
} // namespace

void Rectbanner1::wait() {
    WithAds([](AdsManager& ads) { ads.ShowMREC(); });
}

void Rectbanner1::OnDisable() {
    WithAds([](AdsManager& ads) { ads.HideMREC(); });
}

void Disablebanner::wait() {
    WithAds([](AdsManager& ads) { ads.HideMREC(); });
}

void Newhide::wait() {
    WithAds([](AdsManager& ads) { ads.HideMREC(); });
}

void Adscaller_Quarro::AdmobInterstitail1() {
    WithAds([this](AdsManager& ads) { ads.ShowInterstitial(PanelName); });
}

// Any stored value but 1 leaves Adcall as it was.
void NewAd::OnEnable() {
    if (state::Get(state::keys::NewAdsa) == 1) Adcall->SetActive(true);
}

void adsoff::adsfalse() { ads->SetActive(false); }

void DestroyAdsLoadPannel::OnEnable() { engine::Engine::Current().Destroy(gameObject(), 0.3f); }

} // namespace ads
