/*
 * Adds up frame time and asks for an interstitial once the total reaches 25, with a shared flag
 * that pauses the count.
 */
#include "ads/AdCounter.h"

#include "ads/AdsManager.h"
#include "engine/core/Time.h"
#include "state/GlobalConstant.h"

namespace ads {

void AdCounter::OnEnable() {
    AdCount = 0;
    state::GlobalConstant::AdCountDone = false;
}

void AdCounter::Update() {
    if (state::GlobalConstant::AdCountDone) return;
    if (AdCount >= 25) {
        // Raised before the show call, so a clear made during that call is not overwritten.
        state::GlobalConstant::AdCountDone = true;
        AdCount = 0;
        if (auto* ads = AdsManager::Insatance.getOrNull()) ads->ShowInterstitial("Main_Menu");
        return;
    }
    AdCount += engine::Time::deltaTime();
}

} // namespace ads
