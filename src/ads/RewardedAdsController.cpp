/*
 * Passes rewarded requests on to AdsManager by placement name, or drops them with a warning when
 * there is none; the first controller to wake becomes Instance.
 */
#include "ads/RewardedAdsController.h"

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ads {

void RewardedAdsController::Awake() {
    if (!Instance) Instance = this;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void RewardedAdsController::ShowRewardedAd(const std::string& name) {
    if (auto* ads = AdsManager::Insatance.getOrNull())
        ads->ShowRewardedAd(name);
    else
        engine::log::Warning("rewarded request \"", name, "\" dropped: no AdsManager");
}

} // namespace ads
